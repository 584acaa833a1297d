#pragma once
// The troop that attacks a city and the city's number, carried from the world map into the
// invade battle.
#include <map>

#include "core/FighterKind.h"
#include "engine/Component.h"
#include "engine/ui/Graphic.h"

/// The invading troop: the troop panel hands it over before the invade battle loads, and the
/// battle's deploy buttons, defenders, city wall, archers and scenery read it when they start.
/// The troop and the city's number outlive the scenes until the next troop is handed over; the
/// component of the invade scene shows how many units are deployed and tells the battle the
/// city's number and the troop's size.
class InvadeManager : public engine::Component {
 public:
  using CharacterType = FighterKind;

  static inline std::map<CharacterType, int> troopList;  // units still to deploy per type
  static inline int TroopCount = 0;                      // units brought
  static inline int curTroopCount = 0;                   // units deployed so far
  static inline int level = 0;                           // the invaded city's number
  /// The component of the invade scene; set when it is created.
  static inline InvadeManager* Instance = nullptr;

  engine::Handle<engine::ui::Text> countTxt;  // "{0}/{1}": deployed / brought

  /// Hands over the troop: `map` units per type, `count` in all, against city `l`.
  static void SetTroop(const std::map<CharacterType, int>& map, int count, int l);
  /// Units of `type` still to deploy (0 for a type not brought).
  static int GetTroopCount(CharacterType type);
  /// The invaded city's number.
  static int GetLevel() { return level; }
  /// Units brought.
  static int GetAllTroopCount() { return TroopCount; }

  /// A pack of five units of `type` is deployed, when that many are left.
  void RemoveTroop(CharacterType type);
  /// Redraws the count of deployed units.
  void UpdateGUI();

  /// Publishes itself and tells the battle of this scene the city's number and the troop's size.
  void Awake() override;
  void Start() override { UpdateGUI(); }
};
