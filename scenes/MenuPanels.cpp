/*
 * Builds the shop and settings overlays, each with a framed window whose Back button hides it
 * again; other buttons are tied to an overlay through OpensOverlay and ClosesOverlay. The shop
 * puts one page per entry of kShopTabs into a shared viewport and registers a SelectionBtn for
 * each with the window's Selection, whose list EmptyShopPage later indexes by tab type. The
 * settings switches keep no state of their own: a click changes the sound through a manager, and
 * one shared redraw reads the result back into the boxes.
 */
#include "scenes/MenuPanels.h"

#include <array>
#include <string>

#include "art/Art.h"
#include "battle/UIManager.h"
#include "core/AudioManager.h"
#include "core/LocaleDropdown.h"
#include "core/Selection.h"
#include "core/SelectionBtn.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/AudioSetup.h"
#include "scenes/HeroSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using namespace engine::ui;

// A framed window in the middle of an overlay, with its title and a "Back" button that closes it.
GameObject* Window(engine::World& w, GameObject* overlay, engine::Vec2 size, const char* title) {
  GameObject* window = Dialog(w, overlay, size, title);
  // Placed from the window's lower right corner: a 900 x 720 window puts it at 640, 600, leaving
  // 40 px to its right and 30 px below.
  Button* back = MenuButton(w, window, {size.x - 260, size.y - 120, 220, 90}, "Back");
  // The listener keeps a handle and tests it on each click, so an overlay that is gone makes the
  // click do nothing.
  Handle<GameObject> closes(overlay);
  back->onClick.AddListener([closes] {
    if (closes) closes->SetActive(false);
  });
  return window;
}

struct ShopTab {
  Selection::Types type;  // which tab
  const char* caption;    // its name
  const char* icon;       // what its page shows
  Color tint;             // the icon's colour
};

// The order is the order of the tab buttons and of Selection::selectionBtns. EmptyShopPage uses
// the numeric value of a Selection::Types as an index into that list, so entries must stand in the
// order of the enum's values.
constexpr std::array<ShopTab, 5> kShopTabs{{
    {Selection::Types::gems, "Gems", art::kGem, Color::White()},
    {Selection::Types::packs, "Packs", art::kCoin, Color::Rgb(255, 220, 150)},
    {Selection::Types::heroes, "Heroes", "fighter/weapon/sword/idle", Color::White()},
    {Selection::Types::ability, "Ability", art::kMagicBolt, Color::White()},
    {Selection::Types::coin, "Coins", art::kCoin, Color::White()},
}};

// One tab's page: a row of its goods.
GameObject* ShopPage(engine::World& w, GameObject* content, const ShopTab& tab) {
  GameObject* page = CreateWidget(w, tab.caption, content);
  RectOf(*page)->Stretch();
  for (int i = 0; i < 4; ++i) {
    // Boxes are 220 wide with 30 px between them: the fourth starts at 790 and ends at 1010,
    // inside the 1200 px viewport.
    float x = 40.0f + 250.0f * static_cast<float>(i);
    Box(w, page, {x, 30, 220, 260}, art::kField);
    Image* icon = Box(w, page, {x + 50, 70, 120, 120}, tab.icon, ImageType::Simple);
    icon->color = tab.tint;
    icon->preserveAspect = true;
    icon->raycastTarget = false;
  }
  return page;
}

// The switch of the settings: a box that shows a check while the sound it rules is on.
Image* SwitchBox(engine::World& w, GameObject* window, float y, const char* caption) {
  Label(w, window, {140, y, 400, 90}, caption, 44, TextAnchor::MiddleLeft, kPaper);
  Image* box = Box(w, window, {560, y + 5, 80, 80}, art::kToggleOn, ImageType::Simple);
  // BuildSettingsPanel fetches this Button from the returned image to attach the switch's action,
  // so it has to be added here.
  BindClickSound(*box->gameObject().AddComponent<Button>());
  return box;
}

}  // namespace

void OpensOverlay(Button* button, GameObject* overlay) {
  Handle<GameObject> target(overlay);
  button->onClick.AddListener([target] {
    if (target) target->SetActive(true);
  });
}

void ClosesOverlay(Button* button, GameObject* overlay) {
  Handle<GameObject> target(overlay);
  button->onClick.AddListener([target] {
    if (target) target->SetActive(false);
  });
}

GameObject* BuildShopPanel(engine::World& w, GameObject* canvas) {
  GameObject* overlay = Overlay(w, canvas, "Shop");
  GameObject* window = Window(w, overlay, {1260, 820}, "Shop");

  GameObject* viewport = CreateWidget(w, "Viewport", window);
  RectOf(*viewport)->Place({0, 0}, {30, 260}, {1200, 320});
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->viewport = RectOf(*viewport);
  viewport->AddComponent<RectMask2D>();

  auto* selection = window->AddComponent<Selection>();
  selection->scrollRect = scroll;
  for (std::size_t i = 0; i < kShopTabs.size(); ++i) {
    const ShopTab& tab = kShopTabs[i];
    float x = 30.0f + 240.0f * static_cast<float>(i);
    // The glow reaches 6 px beyond the tab button on each side, which leaves a coloured rim around
    // it.
    Image* glow = Box(w, window, {x - 6, 124, 232, 112}, art::kWhite);
    glow->color = Color::Rgb(240, 200, 90, 160);
    glow->raycastTarget = false;
    Button* button = MenuButton(w, window, {x, 130, 220, 100}, tab.caption);
    auto* tabBtn = button->gameObject().AddComponent<SelectionBtn>();
    tabBtn->selection = selection;
    tabBtn->glow = &glow->gameObject();
    // The heroes tab gets its page from HeroShopPage; the other tabs get a row of four placeholder
    // boxes.
    tabBtn->panel = tab.type == Selection::Types::heroes ? HeroShopPage(w, viewport) : ShopPage(w, viewport, tab);
    // Called once glow and panel are set, so each tab starts out unselected.
    tabBtn->Active(false);
    selection->selectionBtns.emplace_back(tabBtn);
  }
  // The first entry of kShopTabs, gems, is the tab the shop starts with.
  selection->selectionBtn = selection->selectionBtns.front();
  return overlay;
}

GameObject* EmptyShopPage(engine::World& w, GameObject& shopPanel, Selection::Types tab) {
  // Passing true includes inactive objects, needed because the shop is normally still hidden when
  // its pages are filled.
  auto* selection = shopPanel.GetComponentInChildren<Selection>(true);
  const auto i = static_cast<std::size_t>(tab);
  SelectionBtn* button = selection && i < selection->selectionBtns.size() ? selection->selectionBtns[i].get() : nullptr;
  GameObject* page = button ? button->panel.get() : nullptr;
  if (!page) {
    engine::Debug::LogError("Shop: no tab {} to fill", i);
    return nullptr;
  }
  // Only the children go: the page itself stays, because the tab's SelectionBtn refers to it as
  // its panel.
  for (GameObject* placeholder : page->children()) w.Destroy(placeholder);
  return page;
}

GameObject* BuildSettingsPanel(engine::World& w, GameObject* canvas) {
  GameObject* overlay = Overlay(w, canvas, "Settings");
  GameObject* window = Window(w, overlay, {900, 720}, "Settings");

  Image* music = SwitchBox(w, window, 140, "Music");
  Image* sound = SwitchBox(w, window, 260, "Sound");
  Handle<Image> musicBox(music), soundBox(sound);
  // Copied into both click listeners and the overlay's OnShown, so it captures handles by value.
  // Without an AudioManager the boxes keep their last picture.
  auto redraw = [musicBox, soundBox] {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    if (musicBox) musicBox->sprite = audio->isMusic() ? art::kToggleOn : art::kToggleOff;
    if (soundBox) soundBox->sprite = audio->isSound() ? art::kToggleOn : art::kToggleOff;
  };
  // Through the screen's controller where there is one, so that the menu's icons follow.
  music->GetComponent<Button>()->onClick.AddListener([redraw] {
    if (UIManager::Instance) UIManager::Instance->ChangeMusic();
    else if (AudioManager::instance) AudioManager::instance->MusicVoioumChange();
    // Runs after the change, since it shows what the AudioManager reports rather than flipping the
    // picture itself.
    redraw();
  });
  sound->GetComponent<Button>()->onClick.AddListener([redraw] {
    if (UIManager::Instance) UIManager::Instance->ChangeSound();
    else if (AudioManager::instance) AudioManager::instance->voloumChange();
    redraw();
  });
  overlay->AddComponent<OnShown>()->shown = redraw;

  Label(w, window, {140, 390, 400, 90}, "Language", 44, TextAnchor::MiddleLeft, kPaper);
  GameObject* ddObj = &Box(w, window, {480, 395, 300, 80}, art::kField)->gameObject();
  auto* dd = ddObj->AddComponent<Dropdown>();
  dd->captionText = Label(w, ddObj, {20, 0, 230, 80}, "", 32, TextAnchor::MiddleLeft);
  Box(w, ddObj, {255, 32, 28, 16}, art::kArrowDown, ImageType::Simple)->raycastTarget = false;
  ddObj->AddComponent<LocaleDropdown>();
  return overlay;
}

}  // namespace scenes
