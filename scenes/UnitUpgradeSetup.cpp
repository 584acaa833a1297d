#include "scenes/UnitUpgradeSetup.h"

#include <string>

#include "art/Art.h"
#include "economy/UpdateCharacterButton.h"
#include "economy/UpgradeHeroBtn.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/MenuPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using namespace engine::ui;
using Unit = UpdateCharacterButton::CharacterType;
using Hero = UpgradeHeroBtn::HeroTypes;

constexpr engine::Vec2 kWindow{1800, 1000};
constexpr float kCardWidth = 330;
constexpr float kCardHeight = 400;
constexpr float kCardStep = 350;
constexpr float kUnitRow = 120;  // the unit cards' top in the window
constexpr float kHeroRow = 560;  // the hero cards' top
constexpr Color kGain = Color::Rgb(40, 130, 60);

struct UnitCard {
  Unit unit;           // which unit type
  const char* name;    // its name
  art::Weapon weapon;  // what it holds, the card's picture
};

constexpr UnitCard kUnits[] = {{Unit::Sword, "Sword", art::Weapon::Sword},
                               {Unit::Archer, "Archer", art::Weapon::Bow},
                               {Unit::Spear, "Spear", art::Weapon::Spear},
                               {Unit::Witch, "Witch", art::Weapon::Staff},
                               {Unit::Gaint, "Giant", art::Weapon::Sword}};

constexpr Hero kHeroes[] = {Hero::WhiteGhost, Hero::BlueGhost, Hero::WhiteReaper, Hero::BlueReaper};
/// The heroes' names, in the order of the heroes.
constexpr const char* kHeroNames[] = {"White Ghost", "Blue Ghost", "White Reaper", "Blue Reaper"};

/// The labels that both kinds of card fill.
struct StatLabels {
  Text* health;
  Text* addHealth;
  Text* damage;
  Text* addDamage;
};

Text* Value(engine::World& w, GameObject* parent, engine::Rect r, int size, Color color = kInk) {
  Text* t = Label(w, parent, r, "", size, TextAnchor::MiddleLeft, color);
  t->fontStyle = FontStyle::Bold;
  return t;
}

// A card's frame with its name, picture and the health and damage rows.
GameObject* CardFrame(engine::World& w, GameObject* window, float x, float y, const char* name,
                      const std::string& picture, StatLabels& stats) {
  GameObject* box = &Box(w, window, {x, y, kCardWidth, kCardHeight}, art::kField)->gameObject();
  box->SetName(name);
  Label(w, box, {0, 8, kCardWidth, 50}, name, 36)->fontStyle = FontStyle::Bold;
  Icon(w, box, {115, 60, 100, 100}, picture.c_str());
  Label(w, box, {20, 168, 150, 44}, "Health", 28, TextAnchor::MiddleLeft);
  stats.health = Value(w, box, {170, 168, 80, 44}, 32);
  stats.addHealth = Value(w, box, {250, 168, 70, 44}, 28, kGain);
  Label(w, box, {20, 216, 150, 44}, "Damage", 28, TextAnchor::MiddleLeft);
  stats.damage = Value(w, box, {170, 216, 80, 44}, 32);
  stats.addDamage = Value(w, box, {250, 216, 70, 44}, 28, kGain);
  return box;
}

// The upgrade controls at the foot of a card: the coin price and "Upgrade".
GameObject* UpgradeControls(engine::World& w, GameObject* box, Text*& cost, Button*& upgrade) {
  GameObject* controls = CreateWidget(w, "Upgrade", box);
  RectOf(*controls)->Place({0, 0}, {0, 266}, {kCardWidth, 134});
  Icon(w, controls, {70, 0, 50, 50}, art::kCoin);
  cost = Value(w, controls, {130, 0, 180, 50}, 36);
  upgrade = MenuButton(w, controls, {40, 58, 250, 66}, "Upgrade");
  return controls;
}

UpdateCharacterButton* BuildUnitCard(engine::World& w, GameObject* window, float x, const UnitCard& unit,
                                     Button*& upgrade) {
  StatLabels stats{};
  GameObject* box = CardFrame(w, window, x, kUnitRow, unit.name, art::WeaponSheet(unit.weapon, art::Pose::Idle), stats);
  auto* card = box->AddComponent<UpdateCharacterButton>();
  card->characterType = unit.unit;
  card->health = stats.health;
  card->addHealth = stats.addHealth;
  card->damage = stats.damage;
  card->addDamage = stats.addDamage;
  card->unlockTxt = Label(w, box, {0, 290, kCardWidth, 44}, "", 26);
  Text* cost = nullptr;
  card->updateObject = UpgradeControls(w, box, cost, upgrade);
  card->cost = cost;
  Handle<UpdateCharacterButton> buys(card);
  upgrade->onClick.AddListener([buys] {
    if (buys) buys->buy();
  });
  return card;
}

UpgradeHeroBtn* BuildHeroCard(engine::World& w, GameObject* window, float x, Hero hero) {
  const auto i = static_cast<std::size_t>(hero);
  StatLabels stats{};
  GameObject* box = CardFrame(w, window, x, kHeroRow, kHeroNames[i], art::HeroSheet(art::kHeroes[i], art::Pose::Idle), stats);
  auto* card = box->AddComponent<UpgradeHeroBtn>();
  card->characterType = hero;
  card->health = stats.health;
  card->addHealth = stats.addHealth;
  card->damage = stats.damage;
  card->addDamage = stats.addDamage;
  Text* cost = nullptr;
  Button* upgrade = nullptr;
  card->updateObject = UpgradeControls(w, box, cost, upgrade);
  card->cost = cost;
  card->updatebtn = upgrade;
  card->unlockbtn = MenuButton(w, box, {40, 300, 250, 80}, "Unlock");
  return card;
}

}  // namespace

UnitUpgradePanels BuildUnitUpgrades(engine::World& w, GameObject* canvas) {
  UnitUpgradePanels made;
  made.panel = Overlay(w, canvas, "Unit Upgrades");
  GameObject* window = Dialog(w, made.panel, kWindow, "Unit Upgrades");
  UpdateCharacterButton** named[] = {&made.swordCard, &made.archerCard, &made.spearCard, &made.witchCard, &made.gaintCard};
  for (std::size_t i = 0; i < std::size(kUnits); ++i)
    *named[i] = BuildUnitCard(w, window, 30.0f + kCardStep * static_cast<float>(i), kUnits[i], made.unitButtons[i]);
  const float heroLeft = (kWindow.x - (kCardStep * 3 + kCardWidth)) / 2;
  for (std::size_t i = 0; i < std::size(kHeroes); ++i)
    made.heroCards[i] = BuildHeroCard(w, window, heroLeft + kCardStep * static_cast<float>(i), kHeroes[i]);
  made.back = MenuButton(w, window, {kWindow.x - 260, 20, 220, 90}, "Back");
  ClosesOverlay(made.back, made.panel);
  return made;
}

}  // namespace scenes
