/*
 * Builds the unit upgrade window: a row of five unit cards, a row of four hero cards below it and
 * a "Back" button. For each card, CardFrame lays out the box and hands its number labels back
 * through StatLabels, a picture is added, and the card's component then receives pointers to those
 * labels and to the controls that UpgradeControls made. No stat or price is worked out here: the
 * labels start empty for the components to fill. Unit cards are matched to the result's fields by
 * index, so the order of the tables matters.
 */
#include "scenes/UnitUpgradeSetup.h"

#include <string>

#include "art/Art.h"
#include "economy/UpdateCharacterButton.h"
#include "economy/UpgradeHeroBtn.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/Figures.h"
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

constexpr engine::Vec2 kWindow{1800, 820};  // below the currency bar
constexpr float kCardWidth = 330;
constexpr float kCardHeight = 340;
// Leaves a gap of 20 between cards. Five unit cards end at 30 + 4 * 350 + 330 = 1760, inside the
// window's width of 1800.
constexpr float kCardStep = 350;
constexpr float kUnitRow = 110;  // the unit cards' top in the window
// The unit cards end at 110 + 340 = 450, so 15 stays free between the rows, and the hero cards end
// at 805 of the window's 820.
constexpr float kHeroRow = 465;  // the hero cards' top
constexpr Color kGain = Color::Rgb(40, 130, 60);

struct UnitCard {
  Unit unit;           // which unit type
  const char* name;    // its name
  art::Weapon weapon;  // what it holds
  Color cloth;         // its tunic, as on the menu's parade
};

// Keep this order in step with the list of card fields in BuildUnitUpgrades, which is filled by
// the same index.
constexpr UnitCard kUnits[] = {{Unit::Sword, "Sword", art::Weapon::Sword, Color::Rgb(60, 110, 200)},
                               {Unit::Archer, "Archer", art::Weapon::Bow, Color::Rgb(60, 160, 80)},
                               {Unit::Spear, "Spear", art::Weapon::Spear, Color::Rgb(200, 150, 40)},
                               {Unit::Witch, "Witch", art::Weapon::Staff, Color::Rgb(130, 60, 170)},
                               {Unit::Gaint, "Giant", art::Weapon::Sword, Color::Rgb(170, 60, 50)}};
constexpr engine::Rect kPicture{115, 54, 100, 90};

// BuildHeroCard finds the name and the picture by the hero's enum value, not by its place in this
// list, so both lookup tables must follow the enum's values.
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

// Passes an empty text so that Label attaches no LocalizedText; a number written later is then not
// treated as a key to translate.
Text* Value(engine::World& w, GameObject* parent, engine::Rect r, int size, Color color = kInk) {
  Text* t = Label(w, parent, r, "", size, TextAnchor::MiddleLeft, color);
  t->fontStyle = FontStyle::Bold;
  return t;
}

// A card's frame with its name and the health and damage rows.
GameObject* CardFrame(engine::World& w, GameObject* window, float x, float y, const char* name, StatLabels& stats) {
  GameObject* box = &Box(w, window, {x, y, kCardWidth, kCardHeight}, art::kField)->gameObject();
  box->SetName(name);
  Label(w, box, {14, 6, kCardWidth - 28, 50}, name, 36)->fontStyle = FontStyle::Bold;  // clear of the frame
  Label(w, box, {20, 142, 150, 42}, "Health", 28, TextAnchor::MiddleLeft);
  stats.health = Value(w, box, {170, 142, 80, 42}, 32);
  stats.addHealth = Value(w, box, {250, 142, 70, 42}, 28, kGain);
  Label(w, box, {20, 184, 150, 42}, "Damage", 28, TextAnchor::MiddleLeft);
  stats.damage = Value(w, box, {170, 184, 80, 42}, 32);
  stats.addDamage = Value(w, box, {250, 184, 70, 42}, 28, kGain);
  return box;
}

// The unit's picture: the fighter's body in its dress, holding its weapon.
void UnitPicture(engine::World& w, GameObject* box, const UnitCard& unit) {
  // Starts from the default colours and replaces only the tunic's, so units differ by cloth and
  // weapon alone.
  FighterLook look = DefaultLook();
  look[static_cast<std::size_t>(art::BodyPart::Cloth)] = unit.cloth;
  for (art::BodyPart part : art::kBodyParts) {
    // The weapon depends on the unit and has a sheet of its own. It is added after the loop, over
    // the body and without a tint; all layers share kPicture so that they line up.
    if (part == art::BodyPart::Weapon) continue;
    Icon(w, box, kPicture, art::FighterSheet(part, art::Pose::Idle).c_str())->color = look[static_cast<std::size_t>(part)];
  }
  Icon(w, box, kPicture, art::WeaponSheet(unit.weapon, art::Pose::Idle).c_str());
}

// The upgrade controls at the foot of a card: the coin price and "Upgrade".
GameObject* UpgradeControls(engine::World& w, GameObject* box, Text*& cost, Button*& upgrade) {
  GameObject* controls = CreateWidget(w, "Upgrade", box);
  // 228 + 112 = 340, so the controls end exactly at the card's foot. Price and button hang under
  // this one object and can be shown or hidden together.
  RectOf(*controls)->Place({0, 0}, {0, 228}, {kCardWidth, 112});
  Icon(w, controls, {70, 0, 46, 46}, art::kCoin);
  cost = Value(w, controls, {128, 0, 180, 46}, 36);
  upgrade = MenuButton(w, controls, {40, 50, 250, 60}, "Upgrade");
  return controls;
}

UpdateCharacterButton* BuildUnitCard(engine::World& w, GameObject* window, float x, const UnitCard& unit,
                                     Button*& upgrade) {
  StatLabels stats{};
  GameObject* box = CardFrame(w, window, x, kUnitRow, unit.name, stats);
  UnitPicture(w, box, unit);
  auto* card = box->AddComponent<UpdateCharacterButton>();
  card->characterType = unit.unit;
  card->health = stats.health;
  card->addHealth = stats.addHealth;
  card->damage = stats.damage;
  card->addDamage = stats.addDamage;
  // Covers 240 to 284, the same strip as the coin price and the top of the upgrade button, so this
  // text and the upgrade controls are not readable together.
  card->unlockTxt = Label(w, box, {0, 240, kCardWidth, 44}, "", 26);
  Text* cost = nullptr;
  card->updateObject = UpgradeControls(w, box, cost, upgrade);
  card->cost = cost;
  // The listener keeps a handle and tests it on each click, so a click without a live card does
  // nothing.
  Handle<UpdateCharacterButton> buys(card);
  upgrade->onClick.AddListener([buys] {
    if (buys) buys->buy();
  });
  return card;
}

UpgradeHeroBtn* BuildHeroCard(engine::World& w, GameObject* window, float x, Hero hero) {
  const auto i = static_cast<std::size_t>(hero);
  StatLabels stats{};
  GameObject* box = CardFrame(w, window, x, kHeroRow, kHeroNames[i], stats);
  Icon(w, box, kPicture, art::HeroSheet(art::kHeroes[i], art::Pose::Idle).c_str());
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
  // Spans 250 to 320, over the upgrade controls that begin at 228, so one of the two has to be
  // hidden. Neither hero button gets a listener here; the card receives both.
  card->unlockbtn = MenuButton(w, box, {40, 250, 250, 70}, "Unlock");
  return card;
}

}  // namespace

UnitUpgradePanels BuildUnitUpgrades(engine::World& w, GameObject* canvas) {
  UnitUpgradePanels made;
  made.panel = Overlay(w, canvas, "Unit Upgrades");
  GameObject* window = Dialog(w, made.panel, kWindow, "Unit Upgrades");
  // Pairs the result's fields with kUnits by index; a new unit needs an entry here and a larger
  // unitButtons array.
  UpdateCharacterButton** named[] = {&made.swordCard, &made.archerCard, &made.spearCard, &made.witchCard, &made.gaintCard};
  for (std::size_t i = 0; i < std::size(kUnits); ++i)
    *named[i] = BuildUnitCard(w, window, 30.0f + kCardStep * static_cast<float>(i), kUnits[i], made.unitButtons[i]);
  // Centres the four heroes: (1800 - (3 * 350 + 330)) / 2 = 210 on either side.
  const float heroLeft = (kWindow.x - (kCardStep * 3 + kCardWidth)) / 2;
  for (std::size_t i = 0; i < std::size(kHeroes); ++i)
    made.heroCards[i] = BuildHeroCard(w, window, heroLeft + kCardStep * static_cast<float>(i), kHeroes[i]);
  // Its right edge, 1540 + 220 = 1760, lines up with the last unit card, and its foot at 110 just
  // meets the unit row.
  made.back = MenuButton(w, window, {kWindow.x - 260, 20, 220, 90}, "Back");
  ClosesOverlay(made.back, made.panel);
  return made;
}

}  // namespace scenes
