/*
 * Builds the troop panel: rows of unit types on the left, the chosen troop's lines on the right,
 * and the totals with "Invade" along the bottom. The TroopManager is the meeting point: it
 * receives the overlay, the line template's card and the total texts, while each row gets a
 * TroopAddButton with its unit type. One hidden line is made here as the pattern for further
 * lines, which work out their own place from the number of children in the list.
 */
#include "scenes/TroopPanelSetup.h"

#include <string>

#include "art/Art.h"
#include "battle/GameManager.h"
#include "economy/TroopAddButton.h"
#include "economy/TroopCard.h"
#include "economy/TroopManager.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;
using Kind = FighterKind;

// The map guide's kMapSteps repeat places in this window as canvas pixels. The first row's "+" has
// its middle at 40 + 530 + 60 = 630 and 190 + 8 + 40 = 238 here, and at 870 and 338 there, an
// offset of 240 and 100. Resizing the window or moving "+" or "Invade" means updating those steps.
constexpr engine::Vec2 kWindow{1440, 880};
constexpr float kRowsLeft = 40;      // the unit types, down the left
constexpr float kRowsTop = 190;
// Leaves 12 between rows of 96. Five rows end at 190 + 4 * 108 + 96 = 718, just above the bottom
// buttons at 750; a sixth would run into them.
constexpr float kRowStep = 108;
constexpr engine::Vec2 kRow{660, 96};
constexpr float kLinesLeft = 740;    // the chosen troop, down the right
constexpr float kLinesTop = 250;
constexpr float kLineStep = 90;
constexpr engine::Vec2 kLine{660, 80};
constexpr engine::Color kRowShade = engine::Color::Rgb(40, 34, 60, 140);

struct UnitEntry {
  Kind kind;
  const char* caption;
};

// Sword must stay first: `swordAdd`, which the map's guide points at, is taken from the front of
// the buttons built in this order.
constexpr UnitEntry kUnits[] = {
    {Kind::Sword, "Sword"}, {Kind::Archer, "Archer"}, {Kind::Spear, "Spear"},
    {Kind::Witch, "Witch"}, {Kind::Gaint, "Giant"},
};

// One line of the chosen troop; a clone stands one step below the lines before it.
engine::ObjectTemplate TroopLine() {
  return engine::ObjectTemplate("TroopLine", [](GameObject& root) {
    engine::World& w = *engine::World::Current();
    root.AddComponent<RectTransform>();
    // The template line is the first child; each clone takes the next place.
    int place = 0;
    // The count already includes the new line itself and the hidden template, hence the 2. With
    // the template alone it gives -1, raised to 0; the first clone sees 2 children and takes place
    // 0, the second sees 3 and takes place 1, at y = 90.
    if (GameObject* list = root.parent()) place = static_cast<int>(list->children().size()) - 2;
    if (place < 0) place = 0;
    RectOf(root)->Place({0, 0}, {0, kLineStep * static_cast<float>(place)}, kLine);
    Box(w, &root, {0, 0, kLine.x, kLine.y}, art::kWhite)->color = kRowShade;
    auto* card = root.AddComponent<TroopCard>();
    card->image = Icon(w, &root, {10, 5, 70, 70}, "");
    card->countTxt = Number(w, &root, {110, 0, 200, kLine.y}, 40);
    Icon(w, &root, {380, 15, 50, 50}, art::kCoin);
    card->costTxt = Number(w, &root, {440, 0, 200, kLine.y}, 40);
  });
}

TroopAddButton* UnitRow(engine::World& w, GameObject* window, const UnitEntry& unit, int i) {
  GameObject* row = &Box(w, window, {kRowsLeft, kRowsTop + kRowStep * static_cast<float>(i), kRow.x, kRow.y},
                         art::kWhite)->gameObject();
  row->SetName(std::string("Troop") + unit.caption);
  row->GetComponent<Image>()->color = kRowShade;
  auto* add = row->AddComponent<TroopAddButton>();
  add->characterType = unit.kind;
  const std::string picture = art::UnitIcon(static_cast<int>(unit.kind));
  add->image = Icon(w, row, {10, 8, 80, 80}, picture.c_str());
  Label(w, row, {100, 0, 260, kRow.y}, unit.caption, 40, TextAnchor::MiddleLeft, kPaper);
  add->removeButton = MenuButton(w, row, {390, 8, 120, 80}, "-");
  add->addButton = MenuButton(w, row, {530, 8, 120, 80}, "+");
  return add;
}

}  // namespace

TroopPanel BuildTroopPanelContent(engine::World& w, GameObject* canvas) {
  // The map's scene controller: the invade battle loads through it.
  w.CreateObject("GameManager")->AddComponent<GameManager>();

  DialogPanel made = BuildDialogPanel(w, canvas, "Troops", "Troop Panel", kWindow, "Invade");
  TroopPanel built;
  built.panel = made.overlay;
  built.window = made.window;
  // The manager goes on the dialog's holder and not on the overlay, which starts hidden.
  auto* troops = made.holder->AddComponent<TroopManager>();
  built.troops = troops;
  troops->panel = made.overlay;
  GameObject* window = made.window;

  Label(w, window, {kRowsLeft, 110, kRow.x, 70}, "Choose your troop", 40, TextAnchor::MiddleCenter, kPaper);
  for (int i = 0; i < static_cast<int>(std::size(kUnits)); ++i)
    built.addButtons.push_back(UnitRow(w, window, kUnits[i], i));
  built.swordAdd = built.addButtons.front();

  Label(w, window, {kLinesLeft, 110, kLine.x, 70}, "Your troop", 40, TextAnchor::MiddleCenter, kPaper);
  GameObject* list = CreateWidget(w, "TroopLines", window);
  RectOf(*list)->Place({0, 0}, {kLinesLeft, kLinesTop - 60}, {kLine.x, kLineStep * 5});
  engine::ObjectTemplate line = TroopLine();
  // Must be the first child of the list, since the place count in TroopLine allows for exactly one
  // template. It is then deactivated, so it shares place 0 with the first clone without showing.
  GameObject* templateLine = line.InstantiateUnder(list);
  templateLine->SetActive(false);
  auto* card = templateLine->GetComponent<TroopCard>();
  // The card carries the template it was made from, so whoever holds `troopCard` can make more
  // lines.
  card->line = line;
  troops->troopCard = card;

  // The troop's size against the capacity and its price, beside "Invade".
  Label(w, window, {340, kTroopBackY, 200, kTroopBackHeight}, "Units", 36, TextAnchor::MiddleRight, kPaper);
  troops->countTxt = Number(w, window, {560, kTroopBackY, 200, kTroopBackHeight}, 44);
  Icon(w, window, {780, kTroopBackY + 25, 50, 50}, art::kCoin);
  troops->costTxt = Number(w, window, {840, kTroopBackY, 220, kTroopBackHeight}, 44);
  Handle<TroopManager> invading(troops);
  // Ends at 1440 - 340 + 300 = 1400, which leaves the same margin of 40 on the right as "Back" has
  // on the left.
  MenuButton(w, window, {kWindow.x - 340, kTroopBackY, 300, kTroopBackHeight}, "Invade")->onClick.AddListener([invading] {
    if (invading) invading->Invade();
    else engine::Debug::LogError("Troop panel: no troop manager invades");
  });
  return built;
}

}  // namespace scenes
