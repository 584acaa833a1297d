/*
 * Builds the wallet bar, the upgrades overlay and the not-enough prompt into the menu canvas, in
 * that order, and ties them to the shop. Each builder draws its widgets, adds the component that
 * runs them (CoinManager, UpdateButton or NotEnough) and stores the texts, buttons and slider in
 * that component's fields. BuildEconomy then creates a UIManager, which holds the shop overlay,
 * its tab group, the upgrades panel and the function that opens a menu. The returned pointers are
 * the wallet's bar and the overlays of the other two.
 */
#include "scenes/EconomySetup.h"

#include <array>

#include "art/Art.h"
#include "battle/UIManager.h"
#include "core/Selection.h"
#include "economy/CameraMovement.h"
#include "economy/CoinManager.h"
#include "economy/NotEnough.h"
#include "economy/UpdateButton.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/MenuPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;

constexpr Rect kWalletBar{20, 20, 520, 110};            // top left of the menu
constexpr Color kIncomeFill = Color::Rgb(240, 170, 50);  // the bank tick's bar
constexpr engine::Vec2 kUpgradesWindow{1400, 760};
constexpr engine::Vec2 kPromptWindow{900, 420};

struct Card {
  UpdateButton::BtnType type;  // which building
  const char* title;           // its name
  const char* icon;            // its picture
  const char* currency;        // the icon of what it costs
};

// The currency column only chooses the picture beside the cost; UpdateButton gets the type alone.
constexpr std::array<Card, 4> kCards{{
    {UpdateButton::BtnType::wall, "Wall", "wall/tier2", art::kCoin},
    {UpdateButton::BtnType::archer, "Archers", art::kArrow, art::kCoin},
    {UpdateButton::BtnType::bank, "Bank", art::kHouse, art::kGem},
    {UpdateButton::BtnType::Army, "Army", art::kFlag, art::kGem},
}};

CoinManager* BuildWallet(engine::World& w, GameObject* canvas) {
  GameObject* bar = &Box(w, canvas, kWalletBar, art::kPanel)->gameObject();
  bar->SetName("Wallet");
  auto* wallet = bar->AddComponent<CoinManager>();
  Icon(w, bar, {16, 12, 60, 60}, art::kCoin);
  wallet->coinTxt = Number(w, bar, {84, 12, 150, 60}, 40);
  Icon(w, bar, {240, 12, 60, 60}, art::kGem);
  wallet->gemTxt = Number(w, bar, {308, 12, 100, 60}, 40);
  wallet->coinperminTxt = Number(w, bar, {400, 12, 104, 60}, 30, TextAnchor::MiddleRight);

  GameObject* tick = CreateWidget(w, "Income", bar);
  RectOf(*tick)->Place({0, 0}, {20, 80}, {480, 16});
  tick->AddComponent<Image>()->sprite = art::kSliderTrack;
  auto* slider = tick->AddComponent<Slider>();
  slider->interactable = false;  // progress, not a control
  GameObject* fill = CreateWidget(w, "Fill", tick);
  RectOf(*fill)->Stretch();
  fill->AddComponent<Image>()->color = kIncomeFill;
  // The slider shows its value by resizing this rect inside the track.
  slider->fillRect = RectOf(*fill);
  wallet->slider = slider;
  return wallet;
}

void BuildCard(engine::World& w, GameObject* window, float x, const Card& card) {
  GameObject* box = &Box(w, window, {x, 130, 310, 560}, art::kField)->gameObject();
  box->SetName(card.title);
  Label(w, box, {0, 16, 310, 60}, card.title, 40)->fontStyle = FontStyle::Bold;
  Icon(w, box, {85, 90, 140, 140}, card.icon);
  Label(w, box, {20, 250, 150, 60}, "Level", 34, TextAnchor::MiddleLeft);
  auto* upgrade = box->AddComponent<UpdateButton>();
  upgrade->type = card.type;
  // Level and cost start empty; the component holds both texts and the button to fill and drive
  // them.
  upgrade->levelTxt = Label(w, box, {170, 250, 120, 60}, "", 40, TextAnchor::MiddleRight);
  upgrade->levelTxt->fontStyle = FontStyle::Bold;
  Icon(w, box, {40, 330, 56, 56}, card.currency);
  upgrade->costTxt = Label(w, box, {110, 328, 180, 60}, "", 40, TextAnchor::MiddleLeft);
  upgrade->costTxt->fontStyle = FontStyle::Bold;
  upgrade->btn = MenuButton(w, box, {30, 430, 250, 100}, "Upgrade");
}

GameObject* BuildUpgrades(engine::World& w, GameObject* canvas) {
  GameObject* overlay = Overlay(w, canvas, "Upgrades");
  GameObject* window = Dialog(w, overlay, kUpgradesWindow, "Upgrades");
  // Cards 310 wide in steps of 335 start at 40, 375, 710 and 1045, so the last ends at 1355 inside
  // the 1400 window; a fifth would not fit.
  for (std::size_t i = 0; i < kCards.size(); ++i) BuildCard(w, window, 40.0f + 335.0f * static_cast<float>(i), kCards[i]);
  Button* back = MenuButton(w, window, {kUpgradesWindow.x - 260, 20, 220, 90}, "Back");
  // A handle rather than the raw pointer, so a press after the overlay is gone finds it empty and
  // does nothing.
  Handle<GameObject> closes(overlay);
  back->onClick.AddListener([closes] {
    if (closes) closes->SetActive(false);
  });
  return overlay;
}

// The prompt is active when the scene starts (it takes its place then); only its panel hides.
GameObject* BuildNotEnough(engine::World& w, GameObject* canvas) {
  DialogPanel made = BuildDialogPanel(w, canvas, "NotEnough", "Not Enough Panel", kPromptWindow, "");
  // NotEnough sits on the holder because a component on the hidden overlay would not be active to
  // take its place at the start.
  auto* prompt = made.holder->AddComponent<NotEnough>();
  GameObject* overlay = made.overlay;
  GameObject* window = made.window;
  Text* message = Label(w, window, {0, 110, kPromptWindow.x, 100}, "", 56, TextAnchor::MiddleCenter, kPaper);
  message->fontStyle = FontStyle::Bold;
  prompt->text = message;
  prompt->panel = overlay;
  prompt->button = MenuButton(w, window, {80, 260, 340, 100}, "Shop");
  // The way out without going to the shop.
  ClosesOverlay(MenuButton(w, window, {kPromptWindow.x - 420, 260, 340, 100}, "Back"), overlay);
  return overlay;
}

}  // namespace

EconomyPanels BuildEconomy(engine::World& w, GameObject* canvas, GameObject* shopPanel) {
  EconomyPanels made;
  made.wallet = &BuildWallet(w, canvas)->gameObject();
  made.upgrades = BuildUpgrades(w, canvas);
  // Siblings made later are drawn on top, so the prompt must follow the upgrades overlay it
  // covers.
  made.notEnough = BuildNotEnough(w, canvas);

  auto* opener = w.CreateObject("UIManager")->AddComponent<UIManager>();
  opener->shopPanel = shopPanel;
  // Without a shop panel the opener gets no tab group, and the rest is still built.
  opener->selection = shopPanel ? shopPanel->GetComponentInChildren<Selection>(true) : nullptr;
  opener->panels.emplace_back(made.upgrades);
  // Opening the shop also marks a menu open, which holds the world map's camera still.
  opener->openMenu = [](GameObject& panel) {
    // Instance is read at each opening, not when the menu is built; while there is none, the panel
    // is simply shown.
    if (CameraMovement::Instance) CameraMovement::Instance->EnableDisableMove(&panel, true);
    else panel.SetActive(true);
  };
  return made;
}

}  // namespace scenes
