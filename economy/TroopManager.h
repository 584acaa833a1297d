#pragma once
// The troop panel of the world map, where the player picks the troop that attacks a city.
#include <map>
#include <string>

#include "core/FighterKind.h"
#include "economy/TroopCard.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

/// The troop panel of a city not yet taken and the troop chosen in it: units of each type in
/// packs of five up to the army capacity (the saved army size plus five), each unit priced by
/// the city's number and the type's upgrade level. Invading pays the total, hands the troop and
/// the city's number to the invade battle and loads it. The selection lives as long as the map
/// scene and survives switching from one city to another; only the prices change.
class TroopManager : public engine::Component {
 public:
  using CharacterType = FighterKind;

  /// The scene that the invade battle is (its build index).
  static constexpr int kInvadeScene = 2;

  /// The panel of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline TroopManager* Instance = nullptr;

  engine::Handle<TroopCard> troopCard;            // the hidden template line that new lines are cloned from
  engine::Handle<engine::ui::Text> costTxt;       // the total price
  engine::Handle<engine::ui::Text> countTxt;      // "{0}/{1}": units chosen / capacity
  engine::Handle<engine::GameObject> panel;       // the troop panel
  int cost = 0;                                   // total price of the selection for the open city
  int currentTroop = 0;                           // units chosen, a multiple of five
  int level = 1;                                  // number of the city whose panel was opened last
  int maxTroop = 0;                               // army capacity
  std::map<CharacterType, engine::Handle<TroopCard>> troopCardList;  // the line of each chosen type
  std::map<CharacterType, int> troopList;         // units chosen per type

  /// The price of one unit of `type` for city `p` at unit level `unitLevel`: the square root of
  /// p × level, truncated.
  static int UnitCost(int p, int unitLevel);

  /// Remembers city `l`, shows the panel and prices the selection for it.
  void ActivePanel(int l);
  /// A pack of five units of `type` joins the troop, unless the capacity is reached.
  void AddTroop(CharacterType type, const std::string& sprite);
  /// A pack of five units of `type` leaves the troop, when it has some; a type brought back to
  /// none keeps its hidden line and its entry.
  void RemoveTroop(CharacterType type);
  /// The price of one unit of `type` for the open city.
  int GetCharacterCost(CharacterType type) const;
  /// Prices every chosen type for the open city again and redraws the total and the count.
  void SetCost();
  /// Pays the total; with the coins paid and units chosen, hands the troop to the invade battle
  /// and loads it behind the loading screen. Without the coins the not-enough prompt opens and
  /// nothing else happens.
  void Invade();

  void Awake() override;
  void Start() override;

 private:
  /// Waits for the progress store, then prepares an empty selection.
  engine::Routine Prepare();
  void DrawLabels();
};
