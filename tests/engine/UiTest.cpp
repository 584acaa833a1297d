/*
 * Drives the widgets of the UI system through simulated input and checks their rectangles, states
 * and notifications. The fixture makes a root canvas, and its helpers build boxes and buttons at
 * canvas coordinates. `Press`, `Move` and `Release` each feed one touch event and then run a
 * frame, because fed input takes effect when the harness steps. Hit testing, focus and dragging
 * thus go the same way as in a running game. Listeners write to local counters and vectors, which
 * the tests compare with the expected events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/UI.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A headless world with one root canvas and helpers that build widgets and feed touches.
class UiTest : public ::testing::Test {
 protected:
  wgtest::Harness h;
  GameObject* canvas = nullptr;

  // The canvas has order 0, so canvases made later with a higher order lie above it.
  void SetUp() override { canvas = MakeCanvas(0); }

  GameObject* MakeCanvas(int order) {
    GameObject* c = CreateWidget(h.world(), "Canvas", nullptr);
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
  }
  // A fixed-size widget with an image, its top-left corner at `topLeft`.
  GameObject* Box(GameObject* parent, Rect r, const char* name = "box") {
    GameObject* o = CreateWidget(h.world(), name, parent);
    RectOf(*o)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
    o->AddComponent<Image>();
    return o;
  }
  // The listener keeps the pointer, so the counter must live as long as the button can be clicked.
  // Several buttons may share one counter.
  Button* MakeButton(GameObject* parent, Rect r, int* clicks) {
    Button* b = Box(parent, r, "button")->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Press(Vec2 p, int finger = 1) {
    Input::FeedTouch({finger, TouchPhase::Began, p});
    h.Step();
  }
  void Move(Vec2 p, int finger = 1) {
    Input::FeedTouch({finger, TouchPhase::Moved, p});
    h.Step();
  }
  void Release(Vec2 p, int finger = 1) {
    Input::FeedTouch({finger, TouchPhase::Ended, p});
    h.Step();
  }
  // The press and the release fall in separate frames, and the pointer does not move between them.
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }
};

TEST_F(UiTest, AnchorsPlaceChildRectsInTheirParent) {
  GameObject* panel = CreateWidget(h.world(), "panel", canvas);
  RectTransform* pr = RectOf(*panel);
  // Centring leaves (1920 - 800) / 2 = 560 at the left and (1080 - 400) / 2 = 340 at the top.
  pr->SetAnchor({0.5f, 0.5f});
  pr->SetSize({800, 400});
  EXPECT_EQ(pr->rect(), (Rect{560, 340, 800, 400})) << "centred in the 1920x1080 canvas";

  GameObject* fill = CreateWidget(h.world(), "fill", panel);
  // The margins are left, top, right and bottom. The left edge is 560 + 10, the top 340 + 20, the
  // width 800 - 10 - 30 and the height 400 - 20 - 40.
  RectOf(*fill)->Stretch(10, 20, 30, 40);
  EXPECT_EQ(RectOf(*fill)->rect(), (Rect{570, 360, 760, 340})) << "stretched with margins";

  GameObject* corner = CreateWidget(h.world(), "corner", panel);
  RectTransform* cr = RectOf(*corner);
  cr->anchorMin = cr->anchorMax = {1, 1};  // bottom-right corner of the panel
  cr->pivot = {1, 1};
  // The panel's corner is at (1360, 740). The offset moves the pivot to (1355, 735), and as the
  // pivot is the rect's own bottom-right corner, its size is taken off to get (1255, 685).
  cr->anchoredPosition = {-5, -5};
  cr->sizeDelta = {100, 50};
  EXPECT_EQ(cr->rect(), (Rect{1255, 685, 100, 50}));

  GameObject* band = CreateWidget(h.world(), "band", panel);
  RectTransform* br = RectOf(*band);
  br->anchorMin = {0, 0.25f};
  br->anchorMax = {0.5f, 0.75f};
  // With no extra size the anchors alone give the rect: half of 800 is 400 wide, and from a
  // quarter to three quarters of 400 is 200 high, starting at 340 + 100.
  br->sizeDelta = {0, 0};
  EXPECT_EQ(br->rect(), (Rect{560, 440, 400, 200})) << "anchors span a part of the parent";

  // The panel's centre stays at (960, 540). The scale also halves the child's offset: the panel's
  // corner is now (1160, 640), less 2.5 each way and less the halved size of 50 by 25 gives
  // (1107.5, 612.5).
  pr->scale = {0.5f, 0.5f};  // about the panel's centre: children shrink with it
  EXPECT_EQ(pr->rect(), (Rect{760, 440, 400, 200}));
  EXPECT_EQ(cr->rect(), (Rect{1107.5f, 612.5f, 50, 25}));
  EXPECT_EQ(RectOf(*canvas)->rect(), kCanvasRect) << "a root canvas covers the reference canvas";
}

TEST_F(UiTest, ATapThroughInputClicksTheButtonAndShowsItPressed) {
  int clicks = 0;
  Button* b = MakeButton(canvas, {100, 100, 200, 80}, &clicks);
  h.Step();
  Press({150, 120});
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(clicks, 0) << "a click needs the release";
  Release({160, 130});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(b->pressed());

  // Both events wait in the same frame's input, so the UI must handle them in order and not just
  // look at the finger's last phase.
  Input::FeedTouch({2, TouchPhase::Began, {120, 110}});  // down and up within one frame
  Input::FeedTouch({2, TouchPhase::Ended, {120, 110}});
  h.Step();
  EXPECT_EQ(clicks, 2);

  Press({150, 120});
  Move({900, 900});
  Release({900, 900});
  EXPECT_EQ(clicks, 2) << "released off the button: no click";
}

TEST_F(UiTest, ANonInteractableButtonIgnoresTapsButStillTakesThem) {
  int clicks = 0;
  Button* b = MakeButton(canvas, {100, 100, 200, 80}, &clicks);
  b->interactable = false;
  h.Step();
  Press({150, 120});
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
  // A locked button still blocks what lies behind it, so a tap on it does not fall through to the
  // world.
  EXPECT_TRUE(UISystem::IsTouchConsumed(1));
  Release({150, 120});
  EXPECT_EQ(clicks, 0);

  // The button's own flag is set back first, so that the group alone can be what stops the click.
  b->interactable = true;
  b->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap({150, 120});
  EXPECT_EQ(clicks, 0) << "a canvas group can lock its widgets";
}

// World input that ignores touches the UI took, as the camera drag does.
class WorldInput : public Component {
 public:
  // This works only if the UI has taken the frame's touches before components update. Otherwise
  // the touch would still look free and be counted.
  void Update() override {
    for (const Touch& t : Input::touches())
      if (t.phase == TouchPhase::Began && !ui::UISystem::IsTouchConsumed(t.fingerId)) ++worldPresses;
  }
  int worldPresses = 0;
};

TEST_F(UiTest, APressOnAButtonDoesNotReachWorldInput) {
  int clicks = 0;
  MakeButton(canvas, {100, 100, 200, 80}, &clicks);
  auto* world = h.world().CreateObject("camera")->AddComponent<WorldInput>();
  h.Step();
  Press({150, 120});
  EXPECT_EQ(world->worldPresses, 0);
  EXPECT_TRUE(UISystem::IsPointerOverUI({150, 120}));
  EXPECT_FALSE(UISystem::IsPointerOverUI({1000, 600}));
  Release({150, 120});
  EXPECT_EQ(clicks, 1);
  // The two fingers go down in the same frame, one beside the button and one on it, which shows
  // that touches are taken finger by finger.
  Input::FeedTouch({3, TouchPhase::Began, {1000, 600}});
  Input::FeedTouch({4, TouchPhase::Began, {120, 110}});
  h.Step();
  EXPECT_EQ(world->worldPresses, 1) << "only the touch beside the UI reaches the world";
  EXPECT_FALSE(UISystem::IsTouchConsumed(3));
  EXPECT_TRUE(UISystem::IsTouchConsumed(4));
}

TEST_F(UiTest, TheTopmostWidgetTakesTheTouchAndHiddenOnesAreNotHit) {
  int below = 0, above = 0, overlay = 0;
  MakeButton(canvas, {100, 100, 200, 200}, &below);
  Button* later = MakeButton(canvas, {150, 150, 200, 200}, &above);
  // The boxes overlap from 150 to 300 on both axes, so this point lies in both buttons.
  Tap({200, 200});
  EXPECT_EQ(above, 1) << "the later sibling is on top";
  EXPECT_EQ(below, 0);

  GameObject* top = MakeCanvas(5);
  Button* o = MakeButton(top, {0, 0, 400, 400}, &overlay);
  GameObject* otherCanvas = MakeCanvas(1);  // created later, but a lower order than 5
  // This button shares the `below` counter with the first one. The first count comes from this
  // canvas, and the second, at the end, from the button on the root canvas.
  MakeButton(otherCanvas, {0, 0, 400, 400}, &below);
  Tap({200, 200});
  EXPECT_EQ(overlay, 1) << "the canvas with the higher sort order is on top";

  o->gameObject().SetActive(false);
  Tap({200, 200});
  EXPECT_EQ(below, 1) << "an inactive widget is not hit";
  otherCanvas->SetActive(false);
  o->gameObject().SetActive(true);
  // With the other canvas hidden and this image disabled, the tap goes down to the root canvas,
  // where the later sibling takes it and `above` becomes 2.
  o->gameObject().GetComponent<Image>()->SetEnabled(false);
  Tap({200, 200});
  EXPECT_EQ(overlay, 1) << "a disabled graphic is not hit";
  EXPECT_EQ(above, 2);
  later->gameObject().GetComponent<Image>()->raycastTarget = false;
  Tap({200, 200});
  EXPECT_EQ(below, 2) << "a graphic that is no raycast target lets the touch through";
}

TEST_F(UiTest, ALabelOnAButtonPassesTheClickToTheButton) {
  int clicks = 0;
  Button* b = MakeButton(canvas, {100, 100, 200, 80}, &clicks);
  GameObject* label = CreateWidget(h.world(), "label", &b->gameObject());
  // The label covers the whole button, so the tap lands within both. It must reach the button, and
  // must count once.
  RectOf(*label)->Stretch();
  label->AddComponent<Text>()->text = "OK";
  Tap({150, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AToggleFlipsAndNotifiesButNotWithoutNotify) {
  GameObject* o = Box(canvas, {100, 100, 50, 50});
  Toggle* t = o->AddComponent<Toggle>();
  // The check mark covers the toggle and has an image of its own, so the second tap, made while it
  // shows, must get past it to the toggle.
  GameObject* check = Box(o, {0, 0, 50, 50}, "check");
  t->graphic = check->GetComponent<Image>();
  std::vector<bool> heard;
  t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
  h.Step();
  EXPECT_FALSE(check->GetComponent<Image>()->enabled()) << "the check mark shows the state";
  Tap({120, 120});
  EXPECT_TRUE(t->isOn());
  EXPECT_TRUE(check->GetComponent<Image>()->enabled());
  Tap({120, 120});
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  t->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(t->isOn());
  // The silent setter changes the state but leaves the list of heard values as it was.
  EXPECT_EQ(heard.size(), 2u);
  t->SetIsOn(true);
  EXPECT_EQ(heard.size(), 2u) << "no change, no notification";
}

TEST_F(UiTest, AToggleGroupKeepsOneOn) {
  ToggleGroup* g = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> ts;
  for (int i = 0; i < 3; ++i) {
    // The toggles start at x = 100, 200 and 300, so a tap at x = 220 hits the second.
    Toggle* t = Box(canvas, {100.0f + 100.0f * static_cast<float>(i), 100, 50, 50})->AddComponent<Toggle>();
    t->SetGroup(g);
    ts.push_back(t);
  }
  ts[0]->SetIsOn(true);
  // Switching the second on must switch the first off without a call to it from here.
  Tap({220, 120});
  EXPECT_FALSE(ts[0]->isOn());
  EXPECT_TRUE(ts[1]->isOn());
  Tap({220, 120});
  EXPECT_TRUE(ts[1]->isOn()) << "the only active toggle of the group stays on";
  EXPECT_EQ(g->ActiveToggles(), (std::vector<Toggle*>{ts[1]}));
}

TEST_F(UiTest, ASliderDragClampsAndNotifies) {
  GameObject* o = Box(canvas, {100, 500, 400, 40});
  Slider* s = o->AddComponent<Slider>();
  s->SetMaxValue(10);
  GameObject* fill = CreateWidget(h.world(), "fill", o);
  s->fillRect = RectOf(*fill);
  // With no size of its own the fill is as large as its anchors make it, so its width shows the
  // slider's value directly.
  RectOf(*fill)->sizeDelta = {0, 0};
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  h.Step();
  // The track runs from x = 100 to 500, so x = 200 is (200 - 100) / 400 = 0.25 of the range up to
  // 10.
  Press({200, 520});  // a quarter of the way: jumps there
  EXPECT_FLOAT_EQ(s->value(), 2.5f);
  Move({400, 520});
  EXPECT_FLOAT_EQ(s->value(), 7.5f);
  // The value 7.5 of 10 makes the fill 0.75 * 400 = 300 wide.
  EXPECT_EQ(RectOf(*fill)->rect(), (Rect{100, 500, 300, 40})) << "the fill follows the value";
  Move({900, 520});
  EXPECT_FLOAT_EQ(s->value(), 10.0f) << "past the end clamps to the maximum";
  Move({0, 520});
  EXPECT_FLOAT_EQ(s->value(), 0.0f);
  Release({0, 520});
  // The release at the same place changes nothing and so adds no fifth entry.
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f, 0.0f}));

  s->SetWholeNumbers(true);
  // Rounding 3.4 to 3 changes the value from 0, which is the fifth notification. The silent call
  // after it clamps 20 to 10 and adds none.
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->value(), 3.0f);
  s->SetValueWithoutNotify(20);
  EXPECT_FLOAT_EQ(s->value(), 10.0f);
  EXPECT_EQ(heard.size(), 5u);
}

TEST_F(UiTest, ADropdownOpensOnATapAndPicksTheTappedItem) {
  GameObject* o = Box(canvas, {100, 100, 300, 50});
  Dropdown* d = o->AddComponent<Dropdown>();
  GameObject* caption = CreateWidget(h.world(), "caption", o);
  d->captionText = caption->AddComponent<Text>();
  d->AddOptions({"English", "Deutsch", "Français"});
  std::vector<int> heard;
  d->onValueChanged.AddListener([&](int v) { heard.push_back(v); });
  h.Step();
  EXPECT_EQ(d->captionText->text, "English");
  Tap({200, 120});
  ASSERT_TRUE(d->isExpanded());
  EXPECT_EQ(UISystem::openDropdown(), d);
  // The list opens right below the box, at 100 + 50, with a row of the box's height for each of
  // the three options. Row 2 therefore begins at 150 + 2 * 50 = 250.
  EXPECT_EQ(d->listRect(), (Rect{100, 150, 300, 150}));
  EXPECT_EQ(d->ItemRect(2), (Rect{100, 250, 300, 50}));
  auto items = UISystem::DrawList();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().kind, DrawItem::Kind::DropdownList) << "the open list is drawn last";
  EXPECT_TRUE(UISystem::IsPointerOverUI({1500, 900})) << "the open list takes every touch";

  // The press only marks the row under the finger; the choice is made on release.
  Press({200, 260});
  EXPECT_EQ(d->highlightedItem(), 2);
  Release({200, 260});
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 2);
  EXPECT_EQ(d->captionText->text, "Français");
  EXPECT_EQ(heard, (std::vector<int>{2}));

  int clicks = 0;
  MakeButton(canvas, {1000, 800, 100, 100}, &clicks);
  Tap({200, 120});
  ASSERT_TRUE(d->isExpanded());
  // The point lies on the new button, yet the open list gets the tap first and closes, so the
  // button hears nothing.
  Tap({1050, 850});
  EXPECT_FALSE(d->isExpanded()) << "a tap beside the list closes it";
  EXPECT_EQ(clicks, 0) << "and does nothing else";
  EXPECT_EQ(d->value(), 2);
  // A silent change still has to refresh the caption, or the box would show the old choice.
  d->SetValueWithoutNotify(0);
  EXPECT_EQ(d->captionText->text, "English");
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(UiTest, AnInputFieldTakesTypingAndEndsTheEditOnReturnOrAPressElsewhere) {
  GameObject* o = Box(canvas, {100, 100, 400, 60});
  InputField* f = o->AddComponent<InputField>();
  GameObject* label = CreateWidget(h.world(), "text", o);
  f->textComponent = label->AddComponent<Text>();
  GameObject* hint = CreateWidget(h.world(), "placeholder", o);
  f->placeholder = hint->AddComponent<Text>();
  f->characterLimit = 5;
  std::vector<std::string> changes, ends;
  f->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  f->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  h.Step();
  EXPECT_TRUE(f->placeholder->enabled());

  // Text that comes while nothing has the focus is dropped and not kept for later: the field is
  // still clean when it is focused below.
  Input::FeedText("typed before focus");
  h.Step();
  EXPECT_EQ(f->text(), "");
  Tap({200, 120});
  ASSERT_TRUE(f->isFocused());
  EXPECT_EQ(UISystem::selected(), o);
  // Seven characters are cut to five. The result takes six bytes in UTF-8, because é needs two, so
  // a limit on bytes would have cut it shorter.
  Input::FeedText("héllo!!");
  h.Step();
  EXPECT_EQ(f->text(), "héllo") << "the limit counts characters, not bytes";
  EXPECT_EQ(f->caretPosition(), 5);
  EXPECT_EQ(f->textComponent->text, "héllo");
  EXPECT_FALSE(f->placeholder->enabled());
  Input::FeedKeyDown(KeyCode::Backspace);
  h.Step();
  EXPECT_EQ(f->text(), "héll");
  // The caret goes to the start in a frame of its own, so the next letter is put before the text
  // and leaves the caret at 1.
  Input::FeedKeyDown(KeyCode::Home);
  h.Step();
  Input::FeedText("o");
  h.Step();
  EXPECT_EQ(f->text(), "ohéll");
  EXPECT_EQ(f->caretPosition(), 1);
  EXPECT_TRUE(ends.empty());
  Input::FeedKeyDown(KeyCode::Return);
  h.Step();
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"ohéll"}));
  // One entry for each frame that changed the text: the five letters typed together make a single
  // change, and moving the caret makes none.
  EXPECT_EQ(changes, (std::vector<std::string>{"héllo", "héll", "ohéll"}));

  Tap({200, 120});
  ASSERT_TRUE(f->isFocused());
  Tap({1500, 900});  // on nothing: the field loses the focus
  EXPECT_FALSE(f->isFocused());
  EXPECT_EQ(ends.size(), 2u);
  f->SetTextWithoutNotify("abc");
  EXPECT_EQ(changes.size(), 3u);
  f->contentType = ContentType::IntegerNumber;
  // Characters that cannot belong to a whole number are left out, while the leading minus stays.
  // The letter goes and the digits close up.
  f->SetText("-12a3");
  EXPECT_EQ(f->text(), "-123");
}

TEST_F(UiTest, AScrollViewDragMovesItsContentAndCancelsTheButtonUnderIt) {
  GameObject* view = Box(canvas, {100, 100, 400, 300}, "view");
  view->AddComponent<RectMask2D>();
  ScrollRect* sr = view->AddComponent<ScrollRect>();
  // One axis, clamping and no inertia make the content follow the finger exactly and stop with it,
  // so positions can be compared with plain sums.
  sr->horizontal = false;
  sr->movementType = MovementType::Clamped;
  sr->inertia = false;
  GameObject* content = CreateWidget(h.world(), "content", view);
  RectTransform* cr = RectOf(*content);
  // The content is 900 high in a view of 300, so it can travel 600. The normalized position is 1
  // at the top and 0 at the bottom.
  cr->Place({0, 0}, {0, 0}, {400, 900});
  sr->content = cr;
  int clicks = 0;
  MakeButton(content, {0, 0, 400, 100}, &clicks);
  Button* hidden = MakeButton(content, {0, 500, 400, 100}, &clicks);
  h.Step();
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1.0f) << "at the top";
  Tap({300, 700});
  EXPECT_EQ(clicks, 0) << "a button scrolled out of the masked view is not hit";
  (void)hidden;

  Press({300, 350});
  Move({300, 300});
  Move({300, 150});
  EXPECT_TRUE(sr->dragging());
  // The finger went from y = 350 to 150, and the whole way counts, including the first move: the
  // content is 200 above its start at 100.
  EXPECT_FLOAT_EQ(cr->rect().y, 100 - 200);
  Release({300, 150});
  EXPECT_FALSE(sr->dragging());
  EXPECT_EQ(clicks, 0) << "the drag took the touch from the button";

  Press({300, 350});
  Move({300, 340});
  // The finger goes far beyond the end of the content, so the travel is cut to 600.
  Move({300, -2000});
  EXPECT_FLOAT_EQ(cr->rect().y, 100 - 600) << "clamped at the bottom end";
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 0.0f);
  Release({300, -2000});
  // Half of the 600 travel puts the content 300 above its starting place.
  sr->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(cr->rect().y, 100 - 300);
}

}  // namespace
