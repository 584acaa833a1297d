#pragma once
// The colonies of the world map: what each yields per minute, and the colony panel that upgrades
// one for coins.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// The colony panel of the map and the yield formula of every colony. A colony has a level from
/// 1 to 5 (0: the city has not been taken); each upgrade costs coins and raises the yield.
class ColonyManager : public engine::Component {
 public:
  /// The highest colony level.
  static constexpr int kMaxLevel = 5;

  /// The panel of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline ColonyManager* Instance = nullptr;

  engine::Handle<engine::ui::Text> CostTxt;          // upgrade price, or "MAX"
  engine::Handle<engine::ui::Text> curLevelTxt;      // current colony level
  engine::Handle<engine::ui::Text> nextLevelTxt;     // next colony level, or "MAX"
  engine::Handle<engine::ui::Text> curCoinMineTxt;   // yield per minute now
  engine::Handle<engine::ui::Text> nextCoinMineTxt;  // yield per minute after the upgrade, or "MAX"
  engine::Handle<engine::ui::Image> curColanyImage;  // house of the current level
  engine::Handle<engine::ui::Image> NextColanyImage; // house of the next level
  std::vector<std::string> sprites;                  // house sprites by level, index 0 = level 1 (5 or more)
  engine::Handle<engine::ui::Button> button;         // the upgrade button
  engine::Handle<engine::GameObject> panel;          // the colony panel
  int addCost = 50;                                  // price step
  int cost = 0;                                      // price of the open upgrade
  int initCost = 100;                                // price base
  int level = 0;                                     // number of the point whose panel is open

  /// Coins per minute of point `p` at its stored colony level (0 while there is no store).
  static int GetMine(int p);
  /// Coins per minute of point `p` at colony level `c`: points up to 11 yield the level (at most
  /// 5), later points also p / 2 - 5 more; a city not taken yields nothing.
  static int GetMine(int p, int c);
  /// The price of upgrading point `p` from level `c`: sqrt(p) x initCost (single precision,
  /// truncated) + p x addCost x c.
  int Price(int p, int c) const;

  /// Opens the colony panel for point `p` at level `c` and draws its levels, yields, houses and
  /// price; at the top level it shows "MAX" and the button is not usable.
  void ActivePanel(int p, int c);
  /// Pays the open upgrade in coins and raises the colony by one level, playing "upgrade". When
  /// the coins do not cover it the wallet opens the not-enough prompt and nothing changes. Only a
  /// taken city below the top level can be upgraded.
  void UpgradeColony();

  void Awake() override;
  /// Listens to the upgrade button.
  void Start() override;

 private:
  void Show(engine::Handle<engine::ui::Image>& image, int colonyLevel);
};
