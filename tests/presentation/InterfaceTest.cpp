/*
 * Draws interface widgets with the real presenter into an offscreen canvas and judges them by the
 * pixels, and sends SDL events through the input layer to see which widget they reach. Tests place
 * widgets and read pixels in the same canvas coordinates, with the origin at the top left. Setting
 * a property or pushing an event shows no effect by itself: Frame() has to run before pixels,
 * clicks or counters are checked.
 */
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Offscreen.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "sdl/WorldRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

class InterfaceTest : public wgtest::Offscreen {
 protected:
  void SetUp() override {
    // The base class goes first, because the canvas is created in the world it provides.
    Offscreen::SetUp();
    canvas = CreateWidget(h.world(), "Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
  }
  // Takes the same rect that Inked reads, so a test can place a widget and examine its area with
  // equal numbers.
  GameObject* Widget(Rect r, const char* name = "widget") {
    GameObject* o = CreateWidget(h.world(), name, canvas);
    RectOf(*o)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
    return o;
  }
  Text* Label(Rect r, const std::string& s) {
    auto* t = Widget(r, "label")->AddComponent<Text>();
    t->text = s;
    t->fontSize = 40;
    t->color = Color::White();
    return t;
  }
  // Pixels in `r` (every 2nd in both directions) that differ from the black background.
  int Inked(Rect r) {
    // A count of samples, not of pixels: a 600 by 80 rect has 300 * 40 = 12000 of them. Anything
    // exactly as black as the background is not counted.
    int n = 0;
    for (float y = r.y; y < r.y + r.height; y += 2)
      for (float x = r.x; x < r.x + r.width; x += 2) n += Pixel({x, y}) != wgtest::kBlack;
    return n;
  }
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      // SDL events name their window, and these carry the presenter's id as real ones would.
      e.motion.windowID = SDL_GetWindowID(presenter->window());
      e.motion.x = x;
      e.motion.y = y;
      // The motion is reported with the left button held, so it is a drag.
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(presenter->window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
    }
    // Only queues a copy of the event; it takes effect when the presenter next polls.
    SDL_PushEvent(&e);
  }
  GameObject* canvas = nullptr;
};

TEST_F(InterfaceTest, LabelTextIsDrawnInItsRect) {
  Label({100, 100, 600, 80}, "Wallguard");
  Label({100, 300, 600, 80}, "");
  Frame();
  EXPECT_GT(Inked({100, 100, 600, 80}), 100) << "the glyphs of the label are drawn";
  EXPECT_EQ(Inked({100, 300, 600, 80}), 0) << "an empty label draws nothing";
  EXPECT_EQ(Inked({800, 100, 300, 80}), 0) << "nothing outside the label";
}

TEST_F(InterfaceTest, ALabelTooLongForItsRectIsDrawnSmallerInsideIt) {
  Text* t = Label({100, 100, 300, 80}, "Verbesserungen");
  // Bold type at size 40 is too wide for 300 units, so the text has to shrink to fit.
  t->fontStyle = FontStyle::Bold;
  t->alignment = TextAnchor::MiddleCenter;
  Frame();
  EXPECT_GT(Inked({100, 100, 300, 80}), 100);
  // Strips to the left and right of the rect, a little taller than it, catch glyphs that spill
  // over.
  EXPECT_EQ(Inked({0, 80, 100, 120}) + Inked({400, 80, 200, 120}), 0) << "nothing beside the rect";
}

TEST_F(InterfaceTest, AlignmentPlacesTheTextInItsRect) {
  // A single small letter in a rect as wide as the canvas leaves large areas that must stay empty.
  Text* t = Label({0, 0, 1920, 200}, "X");
  struct Case {
    TextAnchor anchor;
    Rect inked;  // where the glyph must be
    Rect blank;  // where it must not be
  };
  // The boxes follow from the rect of 1920 by 200: its centre is (960, 100), so the middle case
  // expects ink within x 930 to 990 and y 70 to 130.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {0, 0, 60, 60}, {900, 0, 120, 200}},
      {TextAnchor::MiddleCenter, {930, 70, 60, 60}, {0, 0, 100, 200}},
      {TextAnchor::LowerRight, {1860, 140, 60, 60}, {0, 0, 100, 200}},
  };
  for (const Case& c : cases) {
    t->alignment = c.anchor;
    Frame();
    EXPECT_GT(Inked(c.inked), 0) << static_cast<int>(c.anchor);
    EXPECT_EQ(Inked(c.blank), 0) << static_cast<int>(c.anchor);
  }
}

TEST_F(InterfaceTest, UnchangedLabelCostsNoNewTexture) {
  Text* t = Label({100, 100, 600, 80}, "500 coins");
  // Several frames with the same text must share the one texture made for it.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(presenter->text().texturesCreated(), 1);
  t->color = Color::Rgb(255, 0, 0);
  Frame();
  EXPECT_EQ(presenter->text().texturesCreated(), 1) << "a new colour is a tint, not a new texture";
  t->text = "510 coins";
  Frame();
  EXPECT_EQ(presenter->text().texturesCreated(), 2);
  // Enough frames for the unused "500 coins" texture to be dropped, which leaves only the one for
  // "510 coins".
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(presenter->text().size(), 1) << "the old text is let go once it is no longer drawn";
}

TEST_F(InterfaceTest, DisabledButtonLooksDifferent) {
  for (Transition transition : {Transition::ColorTint, Transition::SpriteSwap}) {
    Button* on = nullptr;
    Button* off = nullptr;
    // Runs over the addresses of both pointers, so the two buttons are built alike and differ only
    // in their place.
    for (Button** b : {&on, &off}) {
      Image* img = Widget({b == &on ? 100.0f : 500.0f, 100, 300, 100})->AddComponent<Image>();
      img->sprite = art::kButton;
      img->type = ImageType::Sliced;
      *b = img->gameObject().AddComponent<Button>();
      (*b)->targetGraphic = img;
      (*b)->transition = transition;
      (*b)->spriteState.disabledSprite = art::kButtonDisabled;
    }
    off->interactable = false;
    Frame();
    // The two points are the centres of the buttons, x 100 to 400 and x 500 to 800, so a
    // difference in colour can only come from the disabled state.
    EXPECT_NE(Pixel({250, 150}), Pixel({650, 150})) << "transition " << static_cast<int>(transition);
    EXPECT_NE(Pixel({250, 150}), wgtest::kBlack);
    // Removed at once, so the buttons of the next transition are not drawn over these.
    h.world().DestroyImmediate(&on->gameObject());
    h.world().DestroyImmediate(&off->gameObject());
  }
}

TEST_F(InterfaceTest, FilledImageShowsItsShare) {
  auto* img = Widget({100, 100, 400, 100})->AddComponent<Image>();
  img->color = Color::Rgb(0, 255, 0);
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Horizontal;
  // Half of x 100 to 500 ends at 300, so 150 is filled and 450 is not.
  img->SetFillAmount(0.5f);
  Frame();
  EXPECT_EQ(Pixel({150, 150}), wgtest::kGreen);
  EXPECT_EQ(Pixel({450, 150}), wgtest::kBlack);
  img->fillMethod = FillMethod::Radial360;  // a pie from the bottom, clockwise: the left half
  Frame();
  // The centre is at x 300: 200 lies in the filled left half, 400 in the empty right one.
  EXPECT_EQ(Pixel({200, 150}), wgtest::kGreen);
  EXPECT_EQ(Pixel({400, 150}), wgtest::kBlack);
}

TEST_F(InterfaceTest, ClickThroughTheInputLayerReachesTheButton) {
  int clicks = 0;
  auto* img = Widget({800, 400, 320, 120})->AddComponent<Image>();
  auto* b = img->gameObject().AddComponent<Button>();
  b->onClick.AddListener([&clicks] { ++clicks; });
  Frame();
  // The middle of the button, which spans x 800 to 1120 and y 400 to 520.
  PushMouse(SDL_MOUSEBUTTONDOWN, 960, 460);
  // Press and release get a frame each, so the consumed touch can be checked while the button is
  // still down.
  Frame();
  EXPECT_TRUE(UISystem::IsTouchConsumed(0)) << "a press on a widget does not reach the world";
  PushMouse(SDL_MOUSEBUTTONUP, 960, 460);
  Frame();
  EXPECT_EQ(clicks, 1);

  // A press beside it and a release on it is no click; a press elsewhere reaches the world.
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 900);
  Frame();
  EXPECT_FALSE(UISystem::IsTouchConsumed(0));
  // The pointer is over the button at the release, so only the place of the press can rule out the
  // click.
  PushMouse(SDL_MOUSEMOTION, 960, 460);
  PushMouse(SDL_MOUSEBUTTONUP, 960, 460);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(InterfaceTest, PointsOfALetterboxedWindowMapToTheReferenceCanvas) {
  // A square window shows the 16:9 picture in a band across its middle.
  SDL_SetWindowSize(presenter->window(), 1000, 1000);
  // Lets the presenter take up the new window size before any point is mapped.
  Frame();
  struct Case {
    int x, y;      // window pixels
    Vec2 canvas;   // where the touch lands
  };
  // At 1000 pixels wide, a 16:9 picture is 562.5 high, so the band begins at 218.75.
  const float top = (1000 - 562.5f) / 2;
  // One window pixel is 1920 / 1000 = 1.92 canvas units: x 250 gives 480, and y 500 gives (500 -
  // 218.75) * 1.92 = 540.
  const Case cases[] = {{500, 500, {960, 540}}, {0, static_cast<int>(top + 1), {0, 1.92f}}, {250, 500, {480, 540}}};
  for (const Case& c : cases) {
    PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    // Polls without drawing a frame, so the touch is examined just as it arrived.
    presenter->PollEvents(h.world());
    ASSERT_EQ(Input::touchCount(), 1);
    // The tolerance of 2 covers about one window pixel, since window coordinates are whole
    // numbers.
    EXPECT_NEAR(Input::GetTouch(0).position.x, c.canvas.x, 2.0f) << c.x << "," << c.y;
    EXPECT_NEAR(Input::GetTouch(0).position.y, c.canvas.y, 2.0f) << c.x << "," << c.y;
    // Releases the touch and lets a frame and a step pass, so the next case again finds exactly
    // one.
    PushMouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    Frame();
    h.Step();
  }
}

TEST_F(InterfaceTest, FocusedInputFieldTakesTypingAndShowsItsCaret) {
  GameObject* o = Widget({100, 100, 600, 80}, "field");
  // Black like the background, so Inked counts only the text and the caret.
  o->AddComponent<Image>()->color = Color::Black();
  auto* field = o->AddComponent<InputField>();
  Text* shown = CreateWidget(h.world(), "text", o)->AddComponent<Text>();
  RectOf(shown->gameObject())->Stretch();
  shown->fontSize = 40;
  shown->color = Color::White();
  shown->alignment = TextAnchor::MiddleLeft;
  field->textComponent = shown;
  Frame();
  EXPECT_EQ(Inked({100, 100, 600, 80}), 0) << "empty and unfocused: nothing but the black box";
  // Press, release and typing are queued together and handled in that order, so the field already
  // has the focus when the text arrives.
  PushMouse(SDL_MOUSEBUTTONDOWN, 300, 140);
  PushMouse(SDL_MOUSEBUTTONUP, 300, 140);
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "Ana", sizeof(typed.text.text));
  SDL_PushEvent(&typed);
  Frame();
  Frame();
  EXPECT_EQ(field->text(), "Ana");
  EXPECT_TRUE(field->isFocused());
  // The caret blinks in real time: the ink in the field changes although the text does not.
  auto inkOverASecond = [&] {
    std::vector<int> ink;
    // Samples a quarter of a second apart on the harness's clock, so that both phases of the blink
    // are met without real waiting.
    for (int i = 0; i < 8; ++i) {
      h.AdvanceRealTime(0.25);
      Frame();
      ink.push_back(Inked({100, 100, 600, 80}));
    }
    return ink;
  };
  std::vector<int> focused = inkOverASecond();
  // Different extremes mean that the ink changed, which only the caret can cause because the text
  // stays the same.
  EXPECT_NE(*std::min_element(focused.begin(), focused.end()), *std::max_element(focused.begin(), focused.end()));
  field->DeactivateInputField();
  std::vector<int> unfocused = inkOverASecond();
  // Equal extremes mean that all samples are alike, so nothing blinks any more.
  EXPECT_EQ(*std::min_element(unfocused.begin(), unfocused.end()), *std::max_element(unfocused.begin(), unfocused.end()))
      << "no caret without the focus";
  EXPECT_GT(Inked({100, 100, 200, 80}), 0) << "the typed text is drawn";
}

TEST_F(InterfaceTest, OpenDropdownListIsDrawnOverEverything) {
  GameObject* o = Widget({100, 100, 400, 80}, "dropdown");
  o->AddComponent<Image>()->color = Color::Rgb(40, 40, 40);
  auto* dd = o->AddComponent<Dropdown>();
  dd->AddOptions({"English", "Deutsch", "Español"});
  // Created after the dropdown on the same canvas and directly below it, where the list opens, so
  // the list has to be drawn above a later widget.
  Widget({100, 180, 400, 400}, "below")->AddComponent<Image>()->color = Color::Rgb(0, 0, 255);
  Frame();
  // Shows that the blue widget is visible while the list is closed; without this, the check after
  // Show would prove nothing.
  EXPECT_EQ(Pixel({300, 300}), wgtest::kBlue);
  dd->Show();
  Frame();
  Rect list = dd->listRect();
  // A point at half height and 30 units in from the right edge of the list.
  EXPECT_NE(Pixel({list.x + list.width - 30, list.y + list.height / 2}), wgtest::kBlue)
      << "the list covers the widget below it";
}

}  // namespace
