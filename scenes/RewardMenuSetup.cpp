/*
 * Builds the reward menu's widgets and wires them to the components that run it. BuildRewardMenu
 * makes the dialog and its RewardMenu first, then the tabs, the seven days and the missions, then
 * the badges that hang on buttons made before, and last the popup, which writes into the menu. The
 * pointers gathered in RewardMenuPanel go back to the caller, while the click listeners written
 * here hold handles, so a click after their target is gone does nothing. BuildDailyReward and
 * BuildLinkRewards stand apart from the menu and take nothing from it.
 */
#include "scenes/RewardMenuSetup.h"

#include <string>

#include "art/Art.h"
#include "core/ChangeTxtColour.h"
#include "engine/Animator.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "rewards/DailyEventButton.h"
#include "rewards/DailyReward.h"
#include "rewards/RewarAmount.h"
#include "rewards/Reward.h"
#include "rewards/RewardButton.h"
#include "rewards/RewardImage.h"
#include "rewards/RewardMenu.h"
#include "rewards/RewardNotificationIconManager.h"
#include "rewards/RewardTime.h"
#include "scenes/MenuPanels.h"
#include "scenes/ScreenPanel.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using namespace engine::ui;

constexpr engine::Vec2 kWindow = {1600, 960};             // the reward menu
constexpr engine::Vec2 kPopupWindow = {1000, 560};        // the claim popup
constexpr Color kBadge = Color::Rgb(220, 40, 40);         // something to claim
constexpr Color kToday = Color::Rgb(240, 200, 90, 200);   // today's unclaimed reward
constexpr Color kTabTint = Color::Rgb(80, 70, 120);       // the tabs' buttons, dark under their labels' colours

// The popup: hidden, or shown after a claim until its "OK".
std::shared_ptr<const engine::AnimatorController> PopupController() {
  // Parsed once and shared by later calls. A collect trigger leads to Shown from any state, while
  // close acts only from Shown. The names must match the strings used in BuildPopup: "close" in
  // the OK listener and "Shown" in SlideWithScreen.
  static const auto controller = engine::AnimatorController::Parse("RewardPopup", R"(
trigger collect
trigger close
state Hidden length=0.2 once
state Shown length=0.2 once
default Hidden
any -> Shown when collect
Shown -> Hidden when close
)");
  return controller;
}

// A red badge with "!" at the top-right corner `x`, `y` of `parent`; hidden at first.
GameObject* Badge(engine::World& w, GameObject* parent, float x, float y) {
  Image* dot = Box(w, parent, {x, y, 48, 48}, art::kWhite, ImageType::Simple);
  dot->color = kBadge;
  // The badge overlaps its button's corner, so it must let clicks through to the button.
  dot->raycastTarget = false;
  Text* mark = Label(w, &dot->gameObject(), {0, 0, 48, 48}, "", 36, TextAnchor::MiddleCenter, kPaper);
  mark->text = "!";
  mark->fontStyle = FontStyle::Bold;
  dot->gameObject().SetName("Badge");
  dot->gameObject().SetActive(false);
  return &dot->gameObject();
}

// A tab's button whose label takes the open and closed colours.
ChangeTxtColour* TabButton(engine::World& w, GameObject* window, engine::Rect r, const char* caption, Button** made) {
  *made = MenuButton(w, window, r, caption);
  (*made)->GetComponent<Image>()->color = kTabTint;
  auto* colour = (*made)->gameObject().AddComponent<ChangeTxtColour>();
  colour->txt = (*made)->gameObject().GetComponentInChildren<Text>(true);
  return colour;
}

RewardButton* BuildDay(engine::World& w, GameObject* tab, int day) {
  // Days stand 212 px apart: day 0 at x = 20, day 6 at 1292, ending at 1488 inside the 1520 px tab
  // area. The 196 px box leaves 16 px, and the glow reaches 8 px out on each side, so neighbouring
  // glows meet without overlapping.
  const float x = 20.0f + 212.0f * static_cast<float>(day);
  // Made before the box so that it is drawn behind it and shows only as a rim.
  Image* glow = Box(w, tab, {x - 8, 12, 212, 536}, art::kWhite);
  glow->color = kToday;
  glow->raycastTarget = false;
  glow->gameObject().SetActive(false);
  GameObject* box = &Box(w, tab, {x, 20, 196, 520}, art::kField)->gameObject();
  box->SetName("Reward Day " + std::to_string(day + 1));
  auto* button = box->AddComponent<RewardButton>();
  // The loop index becomes the enum value, so dayType must number its days 0 to 6 in order.
  button->dayType = static_cast<DailyReward::dayType>(day);
  button->completeimage = &glow->gameObject();
  button->text = Label(w, box, {0, 30, 196, 70}, "", 38, TextAnchor::MiddleCenter, kInk);
  button->text->fontStyle = FontStyle::Bold;
  button->image = Icon(w, box, {38, 150, 120, 120}, "");
  button->button = MenuButton(w, box, {18, 400, 160, 90}, "Claim", false);
  return button;
}

// A popup row: the picture of what was granted over its amount.
engine::ObjectTemplate PopupRow() {
  return engine::ObjectTemplate("Reward Row", [](GameObject& root) {
    engine::World& w = root.world();
    root.AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 240});
    auto* row = root.AddComponent<RewarAmount>();
    Box(w, &root, {0, 0, 200, 240}, art::kField);
    row->image = Icon(w, &root, {40, 20, 120, 120}, "");
    row->amountTxt = Label(w, &root, {0, 150, 200, 70}, "", 48, TextAnchor::MiddleCenter, kInk);
    row->amountTxt->fontStyle = FontStyle::Bold;
  });
}

// Needs made.menu to be set already, as it hands the row template, the rows' parent and the
// animator to it. The animator and the slide sit on the holder, not on the overlay they hide, so
// they keep running while the popup is off.
void BuildPopup(engine::World& w, GameObject* holder, RewardMenuPanel& made) {
  GameObject* popupHolder = CreateWidget(w, "RewardPopup", holder);
  RectOf(*popupHolder)->Stretch();
  auto* animator = popupHolder->AddComponent<engine::Animator>();
  animator->SetController(PopupController());
  made.popup = Overlay(w, popupHolder, "Reward Popup");
  GameObject* window = Dialog(w, made.popup, kPopupWindow, "Reward claimed!");
  GameObject* rows = CreateWidget(w, "Rows", window);
  RectOf(*rows)->Place({0, 0}, {0, 130}, {kPopupWindow.x, 260});
  // Centred at x = 390; its top at 430 leaves 40 px under the rows, which end at 390.
  made.popupClose = MenuButton(w, window, {(kPopupWindow.x - 220) / 2, kPopupWindow.y - 130, 220, 90}, "OK");
  Handle<engine::Animator> plays(animator);
  made.popupClose->onClick.AddListener([plays] {
    if (plays) plays->SetTrigger("close");
  });
  // The slide follows the animator's state: a close leads to Hidden, and the overlay then moves
  // 1080 px away before it is switched off.
  SlideWithScreen(*popupHolder, *animator, *made.popup, {"Shown"}, {0, -1080});
  made.menu->rewarAmount = PopupRow();
  made.menu->rewardAmountTransform = rows;
  made.menu->panelAnimator = animator;
}

}  // namespace

DailyReward* BuildDailyReward(engine::World& world) {
  auto* daily = world.CreateObject("DailyReward")->AddComponent<DailyReward>();
  daily->rewardTypeImges = {{DailyReward::rewardType::coin, art::kCoin},
                            {DailyReward::rewardType::gem, art::kGem},
                            {DailyReward::rewardType::ability, art::kMagicBolt},
                            {DailyReward::rewardType::all, art::kGem}};
  return daily;
}

RewardMenuPanel BuildRewardMenu(engine::World& w, GameObject* canvas, Button* opener) {
  RewardMenuPanel made;
  DialogPanel dialog = BuildDialogPanel(w, canvas, "RewardMenu", "Reward Menu", kWindow, "");
  made.overlay = dialog.overlay;
  GameObject* window = dialog.window;
  made.menu = dialog.holder->AddComponent<RewardMenu>();
  RewardMenu& menu = *made.menu;
  menu.titleText = Label(w, window, {0, 24, kWindow.x, 80}, "", 56, TextAnchor::MiddleCenter, kGold);
  menu.titleText->fontStyle = FontStyle::Bold;
  menu.rewardBtn = TabButton(w, window, {60, 120, 400, 90}, "Login Reward", &made.rewardTab);
  menu.eventBtn = TabButton(w, window, {490, 120, 400, 90}, "Missions", &made.missionsTab);
  // One handle serves both tab listeners: true opens the login reward, false the missions.
  Handle<RewardMenu> opens(&menu);
  made.rewardTab->onClick.AddListener([opens] {
    if (opens) opens->OpenMene(true);
  });
  made.missionsTab->onClick.AddListener([opens] {
    if (opens) opens->OpenMene(false);
  });
  menu.timetxt = Label(w, window, {920, 120, 620, 90}, "", 34, TextAnchor::MiddleRight, kPaper);
  menu.timetxt->gameObject().AddComponent<RewardTime>();

  GameObject* tabs = CreateWidget(w, "Tabs", window);
  RectOf(*tabs)->Place({0, 0}, {40, 230}, {1520, 580});
  GameObject* rewardTab = CreateWidget(w, "Login Reward", tabs);
  RectOf(*rewardTab)->Stretch();
  for (int d = 0; d < 7; ++d) made.days.push_back(BuildDay(w, rewardTab, d));
  made.missions = BuildMissionsPanel(w, tabs);
  menu.rewadPanel = rewardTab;
  menu.eventPanel = made.missions.tab;

  Label(w, window, {60, 835, 640, 80}, "Remind me of the daily rewards", 32, TextAnchor::MiddleLeft, kPaper);
  Image* box = Box(w, window, {720, 835, 80, 80}, art::kToggleOff, ImageType::Simple);
  Image* check = Box(w, &box->gameObject(), {0, 0, 80, 80}, art::kToggleOn, ImageType::Simple);
  // The tick is a child lying over the box that carries the toggle; without this it would catch
  // the clicks meant for the box.
  check->raycastTarget = false;
  made.reminder = box->gameObject().AddComponent<Toggle>();
  made.reminder->graphic = check;
  menu.notificationToggle = made.reminder;
  ClosesOverlay(MenuButton(w, window, {kWindow.x - 260, 830, 220, 90}, "Back"), made.overlay);
  // With no opener the menu is still built, but the caller must open it, and rewardMainMenu below
  // keeps its default.
  if (opener) OpensOverlay(opener, made.overlay);

  made.badges = dialog.holder->AddComponent<RewardNotificationIconManager>();
  // The opener's width is read now, so its size must be set before this call. A badge 48 px wide
  // placed 30 px from the right edge hangs 18 px over it, as at 370 on the 400 px tabs.
  if (opener) made.badges->rewardMainMenu = Badge(w, &opener->gameObject(), RectOf(opener->gameObject())->size().x - 30, -18);
  made.badges->dailyReward = Badge(w, &made.rewardTab->gameObject(), 370, -18);
  made.badges->dailyEvent = Badge(w, &made.missionsTab->gameObject(), 370, -18);
  for (DailyEventButton* row : made.missions.rows) made.badges->dailyEventBtns.emplace_back(row);

  BuildPopup(w, dialog.holder, made);
  return made;
}

std::vector<Reward*> BuildLinkRewards(engine::World& w, GameObject* parent, float x, float y) {
  struct Link {
    Reward::RewardType type;  // which page
    const char* caption;      // its button's text
  };
  constexpr Link kLinks[] = {{Reward::RewardType::subcribe, "Watch our videos"}, {Reward::RewardType::rate, "Rate the game"}};
  std::vector<Reward*> made;
  float at = y;
  for (const Link& link : kLinks) {
    Button* button = MenuButton(w, parent, {x, at, 440, 90}, link.caption);
    button->gameObject().SetName(link.caption);
    // The marker of the gems not taken yet: the button's second child.
    GameObject* marker = CreateWidget(w, "Unpaid", &button->gameObject());
    // The marker ends at 330 + 130 = 460, so it hangs 20 px past the 440 px button and 24 px above
    // it.
    RectOf(*marker)->Place({0, 0}, {330, -24}, {130, 56});
    Image* back = Box(w, marker, {0, 0, 130, 56}, art::kWhite, ImageType::Simple);
    back->color = kBadge;
    back->raycastTarget = false;
    Icon(w, marker, {6, 6, 44, 44}, art::kGem);
    Text* gems = Label(w, marker, {50, 0, 76, 56}, "", 34, TextAnchor::MiddleCenter, kPaper);
    gems->text = "+" + std::to_string(Reward::kGems);
    gems->fontStyle = FontStyle::Bold;
    auto* reward = button->gameObject().AddComponent<Reward>();
    reward->type = link.type;
    reward->button = button;
    made.push_back(reward);
    // Buttons are 90 px high and 110 px apart, so with y = 0 they stand at 0 and 110 with a 20 px
    // gap.
    at += 110;
  }
  return made;
}

}  // namespace scenes
