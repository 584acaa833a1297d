/*
 * Lays out the friends screen on a fixed board of 860 by 960 and hands each widget to the
 * component that works it. BuildFriendsScreen makes the board, fills a RelationshipsView with the
 * player's panel, the tab bar, the lists and the add-friend panel, and then makes the
 * RelationshipsManager, which gets the view and the error, name and loading panels. No row is
 * built along with the screen: each list panel receives a template whose function dresses a bare
 * object when a row is made. The code here settles positions, captions and first states, while the
 * components decide what the widgets do.
 */
#include "scenes/FriendsScreenSetup.h"

#include <algorithm>
#include <string>

#include "art/Art.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/HidesAfter.h"
#include "scenes/Widgets.h"
#include "social/BlockRow.h"
#include "social/ColorUtils.h"
#include "social/FriendRow.h"
#include "social/LastPlayerRow.h"
#include "social/RelationshipsManager.h"
#include "social/RelationshipsView.h"
#include "social/RequestRow.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;

// The screen is laid out at this size and scaled to fit its place.
constexpr engine::Vec2 kScreen{860, 960};
// The lists start below the tab bar, which ends at 395 + 70 = 465, and reach down to 480 + 460 =
// 940, leaving 20 of the board's height free.
constexpr float kListTop = 480;
constexpr float kListHeight = 460;
constexpr engine::Vec2 kRow{800, 90};
// A row is 90 high, so a step of 100 leaves a gap of 10. The list area's 460 then shows four whole
// rows and the top 60 of a fifth, a hint that there is more to scroll to.
constexpr float kRowStep = 100;
constexpr engine::Color kRowShade = engine::Color::Rgb(40, 34, 60, 140);

// A button of a row or a panel, its caption smaller than a menu button's.
Button* SmallButton(engine::World& w, GameObject* parent, Rect r, const char* name, const std::string& caption) {
  Button* b = MenuButton(w, parent, r, caption);
  b->gameObject().SetName(name);
  // MenuButton returns only the button, so the caption is looked up among its children; without
  // one the size is left alone.
  if (auto* label = b->gameObject().GetComponentInChildren<Text>()) label->fontSize = 28;
  return b;
}

// One of a request row's three buttons, `x` from the row's left.
Button* RowButton(engine::World& w, GameObject* parent, float x, const char* name, const std::string& caption) {
  Button* b = SmallButton(w, parent, {x, 10, 175, 70}, name, caption);
  // Has to come after SmallButton, which has just set the size to 28.
  if (auto* label = b->gameObject().GetComponentInChildren<Text>()) label->fontSize = 21;
  return b;
}

// A text field on the game's field frame; `placeholder` shows while it is empty.
InputField* Field(engine::World& w, GameObject* parent, Rect r, const char* name, const std::string& placeholder) {
  GameObject* o = &Box(w, parent, r, art::kField)->gameObject();
  o->SetName(name);
  auto* field = o->AddComponent<InputField>();
  // Inset by 16 on both sides, so a field 560 wide leaves 528 for the text. The hint uses the same
  // rectangle and so stands exactly where the typed text will.
  field->textComponent = Label(w, o, {16, 0, r.width - 32, r.height}, "", 30, TextAnchor::MiddleLeft);
  field->textComponent->wrap = false;
  // With an empty placeholder no hint object is made at all, as for the read-only player ID.
  if (!placeholder.empty()) {
    Text* hint = Label(w, o, {16, 0, r.width - 32, r.height}, placeholder, 30, TextAnchor::MiddleLeft);
    hint->color = engine::Color::Rgb(120, 110, 130);
    field->placeholder = hint;
  }
  return field;
}

// A presence dot.
Image* Dot(engine::World& w, GameObject* parent, Rect r) {
  Image* dot = Box(w, parent, r, art::kWhite, ImageType::Simple);
  // A dot is only a sign, so it does not take pointer hits from what lies beneath it; it stays
  // grey until a presence colour is set.
  dot->raycastTarget = false;
  dot->color = ColorUtils::GrayColor;
  return dot;
}

// A row's backing, placed at the top of its parent (the list panel moves each row down).
GameObject* RowBacking(engine::World& w, GameObject& root) {
  // The rect is added first, because RectOf finds nothing to place on an object that has none.
  root.AddComponent<RectTransform>();
  RectOf(root)->Place({0, 0}, {0, 0}, kRow);
  Box(w, &root, {0, 0, kRow.x, kRow.y}, art::kWhite)->color = kRowShade;
  return &root;
}

// A plain label for other players' names: never a key to translate.
Text* NameLabel(engine::World& w, GameObject* parent, Rect r) {
  Text* t = Number(w, parent, r, 34);
  t->wrap = false;
  return t;
}

engine::ObjectTemplate FriendRowTemplate() {
  // The function runs for each row made, not when the template is returned, and it is given only
  // the root. It therefore asks for the current world, so one must be current whenever a row is
  // made.
  return engine::ObjectTemplate("FriendRow", [](GameObject& root) {
    engine::World& w = *engine::World::Current();
    RowBacking(w, root);
    auto* row = root.AddComponent<FriendRow>();
    row->m_PresenceColorImage = Dot(w, &root, {16, 30, 30, 30});
    row->m_NameText = NameLabel(w, &root, {60, 4, 230, 46});
    row->m_ActivityText = Label(w, &root, {60, 48, 230, 38}, "", 24, TextAnchor::MiddleLeft, kPaper);
    row->m_ActivityText->wrap = false;
    // The buttons span 300 to 485, 492 to 642 and 649 to 799, which uses up the row's 800.
    // Widening one means moving or narrowing the others, or the texts that end at 290.
    row->challageFriendButton = SmallButton(w, &root, {300, 10, 185, 70}, "Challenge", "Challenge");
    row->removeFriendButton = SmallButton(w, &root, {492, 10, 150, 70}, "Remove", "Remove");
    row->blockFriendButton = SmallButton(w, &root, {649, 10, 150, 70}, "Block", "Block");
  });
}

engine::ObjectTemplate RequestRowTemplate() {
  return engine::ObjectTemplate("RequestRow", [](GameObject& root) {
    engine::World& w = *engine::World::Current();
    RowBacking(w, root);
    auto* row = root.AddComponent<RequestRow>();
    // Three buttons of one size whose captions, the longest language's too, draw at one size.
    row->m_NameText = NameLabel(w, &root, {20, 0, 225, kRow.y});
    // The buttons are 175 wide and start 181 apart, which leaves gaps of 6; the last ends at 617 +
    // 175 = 792, inside the row's 800.
    row->acceptButton = RowButton(w, &root, 255, "Accept", "Accept");
    row->declineButton = RowButton(w, &root, 436, "Decline", "Decline");
    row->blockButton = RowButton(w, &root, 617, "Block", "Block");
  });
}

engine::ObjectTemplate BlockRowTemplate() {
  return engine::ObjectTemplate("BlockRow", [](GameObject& root) {
    engine::World& w = *engine::World::Current();
    RowBacking(w, root);
    auto* row = root.AddComponent<BlockRow>();
    row->m_NameText = NameLabel(w, &root, {20, 0, 460, kRow.y});
    // With a single button in the row, the name may run to 480 before the button begins at 530.
    row->unblockButton = SmallButton(w, &root, {530, 10, 260, 70}, "Unblock", "Unblock");
  });
}

engine::ObjectTemplate LastPlayerRowTemplate() {
  return engine::ObjectTemplate("LastPlayerRow", [](GameObject& root) {
    engine::World& w = *engine::World::Current();
    RowBacking(w, root);
    auto* row = root.AddComponent<LastPlayerRow>();
    row->m_PresenceColorImage = Dot(w, &root, {16, 30, 30, 30});
    row->m_NameText = NameLabel(w, &root, {60, 4, 400, 46});
    // Shown until a name is written over it.
    row->m_NameText->text = "...";
    row->m_ActivityText = Label(w, &root, {60, 48, 400, 38}, "Recent opponent", 24, TextAnchor::MiddleLeft, kPaper);
    row->AddFriendButton = SmallButton(w, &root, {530, 10, 260, 70}, "AddFriend", "Add friend");
  });
}

// A list panel's scroll view over the list area; returns the content that holds the rows.
GameObject* ListArea(engine::World& w, GameObject& panel) {
  RectOf(panel)->Place({0, 0}, {30, kListTop}, {kRow.x, kListHeight});
  auto* view = panel.AddComponent<ScrollRect>();
  panel.AddComponent<RectMask2D>();
  // Rows are as wide as the view, so there is nothing to reach sideways. Clamped keeps the list
  // from being dragged past its ends.
  view->horizontal = false;
  view->movementType = MovementType::Clamped;
  auto* hit = panel.AddComponent<Image>();  // drags on the gaps between rows scroll too
  hit->sprite = art::kWhite;
  // Transparent, so the image takes the pointer without tinting the panel behind the rows.
  hit->color = engine::Color::Clear();
  GameObject* content = CreateWidget(w, "Rows", &panel);
  // Starts at the very size of the view, so an empty list has nothing to scroll.
  RectOf(*content)->Place({0, 0}, {0, 0}, {kRow.x, kListHeight});
  view->content = RectOf(*content);
  return content;
}

// Builds a list panel of the given type around a ListArea. The panel types do not agree on the
// name of their row template field, so the caller passes a pointer to that member; a type used
// here must also have m_ParentTransform and rowStep. The template comes by value and is moved in,
// so each panel holds its own.
template <class Panel>
Panel* ListPanelOf(engine::World& w, GameObject* screen, const char* name, engine::ObjectTemplate Panel::*rowTemplate,
                   engine::ObjectTemplate made) {
  GameObject* o = CreateWidget(w, name, screen);
  GameObject* content = ListArea(w, *o);
  auto* panel = o->AddComponent<Panel>();
  panel->m_ParentTransform = content;
  panel->*rowTemplate = std::move(made);
  panel->rowStep = kRowStep;
  return panel;
}

// A tab of the tab bar: light while open.
NavBarTabButton* Tab(engine::World& w, GameObject* bar, float x, const char* name, const char* caption) {
  Button* b = SmallButton(w, bar, {x, 0, 175, 70}, name, caption);
  auto* tab = b->gameObject().AddComponent<NavBarTabButton>();
  tab->button = b;
  // Both callbacks keep a Handle and test it, so a call that comes after the image is gone does
  // nothing; a raw pointer would dangle.
  Handle<Image> look(b->gameObject().GetComponent<Image>());
  tab->m_OnSelected = [look] {
    if (look) look->color = engine::Color::White();
  };
  tab->m_OnDeselected = [look] {
    if (look) look->color = engine::Color::Rgb(150, 140, 190);
  };
  return tab;
}

LocalPlayerPanel* BuildLocalPlayerPanel(engine::World& w, GameObject* screen) {
  GameObject* o = CreateWidget(w, "LocalPlayerPanel", screen);
  // Takes 100 to 380 of the board's height, between the title, which ends at 90, and the tab bar,
  // which begins at 395. Its contents end at 270 of its 280.
  RectOf(*o)->Place({0, 0}, {0, 100}, {kScreen.x, 280});
  auto* panel = o->AddComponent<LocalPlayerPanel>();
  panel->m_NameText = NameLabel(w, o, {30, 0, 490, 60});
  panel->m_NameText->color = kGold;
  panel->m_PresenceColor = Dot(w, o, {535, 15, 30, 30});

  GameObject* dd = &Box(w, o, {580, 0, 250, 60}, art::kField)->gameObject();
  dd->SetName("Presence");
  auto* presence = dd->AddComponent<Dropdown>();
  presence->captionText = Label(w, dd, {16, 0, 190, 60}, "", 28, TextAnchor::MiddleLeft);
  // The arrow lies on top of the dropdown's box and must let clicks through, or pressing it would
  // not open the list.
  Box(w, dd, {215, 22, 24, 14}, art::kArrowDown, ImageType::Simple)->raycastTarget = false;
  panel->m_PresenceSelector = presence;

  panel->m_Id = Field(w, o, {30, 70, 560, 60}, "PlayerId", "");
  // A field rather than a label gives the ID the same frame as the activity below it, while
  // readOnly keeps the player from changing it.
  panel->m_Id->readOnly = true;
  panel->m_CopyButton = SmallButton(w, o, {600, 70, 230, 60}, "Copy", "Copy ID");
  panel->m_Activity = Field(w, o, {30, 140, 800, 60}, "Activity", "What are you doing?");
  panel->m_Activity->characterLimit = 40;

  GameObject* sw = &Box(w, o, {30, 210, 60, 60}, art::kToggleOff, ImageType::Simple)->gameObject();
  sw->SetName("AllowChallenges");
  auto* toggle = sw->AddComponent<Toggle>();
  // The on picture lies exactly over the off picture of the box, so showing or hiding this one
  // graphic is enough to tell the two states apart.
  Image* on = Box(w, sw, {0, 0, 60, 60}, art::kToggleOn, ImageType::Simple);
  on->raycastTarget = false;
  toggle->graphic = on;
  // Sets the first state without telling listeners, since this is a default and not a choice the
  // player made.
  toggle->SetIsOnWithoutNotify(true);  // a new player accepts challenges
  panel->m_Toggle = toggle;
  Label(w, o, {105, 210, 725, 60}, "Allow challenges from friends", 30, TextAnchor::MiddleLeft, kPaper);
  return panel;
}

// A banner over the foot of the lists that tells for a moment that a friend request went out.
GameObject* BuildSentNotice(engine::World& w, GameObject* screen) {
  // Spans 750 to 840, ending 10 above the error banner at 850, so the two can show together. Its
  // parent is the screen and not the add-friend overlay, so hiding that overlay does not hide the
  // notice.
  GameObject* banner = &Box(w, screen, {30, kScreen.y - 210, kRow.x, 90}, art::kWhite)->gameObject();
  banner->SetName("RequestSentNotice");
  banner->GetComponent<Image>()->color = engine::Color::Rgb(40, 120, 60, 230);
  Label(w, banner, {}, "Friend request sent!", 30, TextAnchor::MiddleCenter, kPaper);
  banner->AddComponent<HidesAfter>()->seconds = 3;
  // Begins hidden, and is handed to the add-friend panel as m_SentNotice to be shown from there.
  banner->SetActive(false);
  return banner;
}

AddFriendPanel* BuildAddFriendPanel(engine::World& w, GameObject* screen) {
  GameObject* overlay = Overlay(w, screen, "AddFriendPanel");
  // The overlay itself carries the button that the panel knows as its background, so the area
  // around the window can be pressed too.
  auto* background = overlay->AddComponent<Button>();
  constexpr engine::Vec2 size{760, 440};
  // Centred across the board: (860 - 760) / 2 leaves 50 on either side.
  const float x = (kScreen.x - size.x) / 2, y = 260;
  GameObject* window = &Box(w, overlay, {x, y, size.x, size.y}, art::kPanel)->gameObject();
  Label(w, window, {0, 20, size.x, 70}, "Add a friend", 44, TextAnchor::MiddleCenter, kGold)->fontStyle = FontStyle::Bold;
  auto* panel = overlay->AddComponent<AddFriendPanel>();
  panel->m_BackgroundButton = background;
  panel->m_CloseButton = SmallButton(w, window, {size.x - 100, 20, 70, 70}, "Close", "X");
  Label(w, window, {40, 100, size.x - 80, 50}, "The player ID of your friend", 28, TextAnchor::MiddleLeft, kPaper);
  panel->m_IdInputField = Field(w, window, {40, 155, size.x - 80, 64}, "FriendId", "Player ID");
  panel->m_AddFriendButton = SmallButton(w, window, {(size.x - 340) / 2, 240, 340, 80}, "SendRequest", "Send request");
  panel->m_RequestResultText = Label(w, window, {40, 340, size.x - 80, 60}, "", 30, TextAnchor::MiddleCenter, kPaper);
  panel->m_SentNotice = BuildSentNotice(w, screen);
  return panel;
}

NavBarPanel* BuildNavBar(engine::World& w, GameObject* screen) {
  GameObject* bar = CreateWidget(w, "NavBarPanel", screen);
  RectOf(*bar)->Place({0, 0}, {30, 395}, {kRow.x, 70});
  auto* nav = bar->AddComponent<NavBarPanel>();
  // Tabs are 175 wide and start 185 apart, so the fourth ends at 555 + 175 = 730 and the plus
  // button takes the rest, 740 to 800. Another tab fits only if these are narrowed.
  nav->m_NavBarButtons = {Tab(w, bar, 0, "FriendsTab", "Friends"), Tab(w, bar, 185, "RecentTab", "Recent"),
                          Tab(w, bar, 370, "RequestsTab", "Requests"), Tab(w, bar, 555, "BlockedTab", "Blocked")};
  nav->m_AddFriendButton = SmallButton(w, bar, {740, 0, 60, 70}, "AddFriend", "+");
  return nav;
}

// The panel that asks a new player for a name; its button registers the name.
GameObject* BuildNamePanel(engine::World& w, GameObject* screen, RelationshipsManager* manager) {
  GameObject* overlay = Overlay(w, screen, "NamePanel");
  constexpr engine::Vec2 size{760, 400};
  GameObject* window = &Box(w, overlay, {(kScreen.x - size.x) / 2, 240, size.x, size.y}, art::kPanel)->gameObject();
  Label(w, window, {0, 20, size.x, 70}, "Choose your name", 44, TextAnchor::MiddleCenter, kGold)->fontStyle = FontStyle::Bold;
  Label(w, window, {40, 100, size.x - 80, 50}, "Friends see you by this name", 28, TextAnchor::MiddleLeft, kPaper);
  // The field is stored in the manager, so the button below can call it without passing the name.
  // The manager must therefore exist before this panel is built.
  manager->inputName = Field(w, window, {40, 155, size.x - 80, 64}, "Name", "Your name");
  manager->inputName->characterLimit = 20;
  // The click handler may outlive the manager, so it holds a Handle and logs an error when the
  // manager is gone.
  Handle<RelationshipsManager> owner(manager);
  SmallButton(w, window, {(size.x - 240) / 2, 260, 240, 80}, "ConfirmName", "OK")->onClick.AddListener([owner] {
    if (owner) owner->ChanegName();
    else engine::Debug::LogError("Friends: no friends screen registers the name");
  });
  return overlay;
}

GameObject* BuildLoadingPanel(engine::World& w, GameObject* screen) {
  GameObject* overlay = Overlay(w, screen, "LoadingPanel");
  Label(w, overlay, {0, 400, kScreen.x, 100}, "Loading...", 44, TextAnchor::MiddleCenter, kPaper);
  return overlay;
}

// A banner at the foot of the screen (the lists may still work under it).
GameObject* BuildErrorPanel(engine::World& w, GameObject* screen) {
  GameObject* banner = &Box(w, screen, {30, kScreen.y - 110, kRow.x, 90}, art::kWhite)->gameObject();
  banner->SetName("ErrorPanel");
  banner->GetComponent<Image>()->color = engine::Color::Rgb(150, 30, 30, 220);
  Label(w, banner, {}, "The friends service cannot be reached", 30, TextAnchor::MiddleCenter, kPaper);
  // Starts hidden, so the message appears only once something activates the banner.
  banner->SetActive(false);
  return banner;
}

}  // namespace

void BuildFriendsScreen(engine::World& w, GameObject& place) {
  RectTransform* placeRect = RectOf(place);
  if (!placeRect) placeRect = place.AddComponent<RectTransform>();
  if (!placeRect->canvas()) {
    engine::Debug::LogError("Friends: the friends screen's place is on no canvas; it gets one of its own");
    place.AddComponent<Canvas>();
  }
  // The screen keeps its layout and is scaled to fit its place, centred in it.
  GameObject* screen = &Box(w, &place, {0, 0, kScreen.x, kScreen.y}, art::kPanel)->gameObject();
  screen->SetName("RelationshipsView");
  Rect fit = placeRect->rect();
  // The smaller ratio wins so that both sides fit, and the 1 keeps the board from being enlarged.
  // A place of 645 by 480 gives min(0.75, 0.5, 1) = 0.5, so the screen is drawn at 430 by 480.
  float scale = std::min({fit.width / kScreen.x, fit.height / kScreen.y, 1.0f});
  // A place without width or height would shrink the screen to nothing; it is shown at full size
  // instead.
  if (scale <= 0) scale = 1.0f;
  RectTransform* screenRect = RectOf(*screen);
  // Replaces the corner placement made by Box with one anchored at the middle of the place.
  screenRect->Place({0.5f, 0.5f}, {0, 0}, kScreen);
  screenRect->scale = {scale, scale};
  Label(w, screen, {0, 20, kScreen.x, 70}, "Friends", 52, TextAnchor::MiddleCenter, kGold)->fontStyle = FontStyle::Bold;

  auto* view = screen->AddComponent<RelationshipsView>();
  view->m_LocalPlayerPanel = BuildLocalPlayerPanel(w, screen);
  view->m_NavBarPanel = BuildNavBar(w, screen);
  // The type argument, the member pointer and the template belong together: the rows a template
  // makes must carry the component its panel expects, here FriendRow.
  view->m_FriendsPanel = ListPanelOf<FriendsPanel>(w, screen, "FriendsPanel", &FriendsPanel::m_FriendRowTemplate,
                                                   FriendRowTemplate());
  view->m_LastPlayersPanel = ListPanelOf<LastPlayersPanel>(w, screen, "LastPlayersPanel",
                                                           &LastPlayersPanel::m_FriendRowTemplate, LastPlayerRowTemplate());
  view->m_RequestsPanel = ListPanelOf<RequestsPanel>(w, screen, "RequestsPanel", &RequestsPanel::m_RequestRowTemplate,
                                                     RequestRowTemplate());
  view->m_BlocksPanel =
      ListPanelOf<BlocksPanel>(w, screen, "BlocksPanel", &BlocksPanel::m_BlockRowTemplate, BlockRowTemplate());
  view->m_AddFriendPanel = BuildAddFriendPanel(w, screen);

  // The controller stands outside the place: the connection screen hides the place during a
  // connection attempt, and a disabled controller would lose the panels' handlers.
  auto* manager = w.CreateObject("RelationshipsManager")->AddComponent<RelationshipsManager>();
  manager->m_RelationshipsViewObject = screen;
  manager->errorPanel = BuildErrorPanel(w, screen);
  // The manager goes in as well as the result coming out, because the panel stores its name field
  // in it and its button calls back to it.
  manager->namePanel = BuildNamePanel(w, screen, manager);
  manager->loadingPanel = BuildLoadingPanel(w, screen);
}

}  // namespace scenes
