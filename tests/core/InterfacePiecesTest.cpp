/*
 * Tests four small interface components: colours read from hex text, the shop's tab selection, a
 * camera that trails a target, and an object that spins steadily. The pure colour parser is called
 * directly, while the others live in a scene built on the test harness, which advances the engine
 * a frame at a time. Tests change a component or feed touches, step the harness and then read the
 * resulting state. Frame lengths are chosen so that the expected positions and angles can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/CameraFollow.h"
#include "core/ChangeTxtColour.h"
#include "core/ConstantRotation.h"
#include "core/Selection.h"
#include "core/SelectionBtn.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "support/Harness.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace engine::ui;

TEST(ChangeTxtColour, ColoursFromHexText) {
  struct Case {
    const char* hex;  // the text given
    Color colour;     // the colour it names
  };
  // Each pair of digits is a channel from 0 to 255 divided by 255, in the order red, green, blue,
  // alpha: "80" is 128 / 255. Without a complete fourth pair, alpha is 1.
  const Case cases[] = {
      {"FF000080", {1, 0, 0, 128.0f / 255.0f}},
      {"00FF00", {0, 1, 0, 1}},
      {"00FF00F", {0, 1, 0, 1}},  // seven characters: the alpha pair is not complete
      {"ff8000cc", {1, 128.0f / 255.0f, 0, 204.0f / 255.0f}},
      {"0000FF40FFFF", {0, 0, 1, 64.0f / 255.0f}},  // past the eighth character nothing counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    Color got = ChangeTxtColour::FromHex(c.hex);
    EXPECT_FLOAT_EQ(got.r, c.colour.r);
    EXPECT_FLOAT_EQ(got.g, c.colour.g);
    EXPECT_FLOAT_EQ(got.b, c.colour.b);
    EXPECT_FLOAT_EQ(got.a, c.colour.a);
  }
}

TEST(ChangeTxtColour, TextsThatAreNotColoursFailWithAFormatError) {
  const std::string tooShort = "Needs a string with a length of at least 6";
  struct Case {
    const char* hex;      // the text given
    std::string message;  // the error's message
  };
  // Length is judged first, then each pair. The pairs "0x", "-1" and " 0" matter because the C
  // library's number readers accept a prefix, a sign or leading space, which the colour parser
  // must refuse.
  const Case cases[] = {
      {"FFF", tooShort},
      {"", tooShort},
      {"GG0000", "\"GG\" is not a hexadecimal number"},
      {"#FF0000", "\"#F\" is not a hexadecimal number"},
      {"0xFF0000", "\"0x\" is not a hexadecimal number"},
      {"00FF00-1", "\"-1\" is not a hexadecimal number"},
      {"FF 000", "\" 0\" is not a hexadecimal number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hex);
    try {
      ChangeTxtColour::FromHex(c.hex);
      // Reached only when nothing was thrown; without it, a text accepted by mistake would pass
      // unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const ChangeTxtColour::FormatError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(ChangeTxtColour, ChangeColourPassesTheErrorOnAndKeepsTheColour) {
  wgtest::Harness h;
  GameObject* o = CreateWidget(h.world(), "Label", nullptr);
  auto* colour = o->AddComponent<ChangeTxtColour>();
  colour->txt = o->AddComponent<Text>();
  colour->ChangeColour("00FF00");
  EXPECT_EQ(colour->txt->color, (Color{0, 1, 0, 1}));
  EXPECT_THROW(colour->ChangeColour("FFF"), ChangeTxtColour::FormatError);
  // Still the green of the successful call: a bad text must not leave the label half changed.
  EXPECT_EQ(colour->txt->color, (Color{0, 1, 0, 1}));
}

// A shop of five tabs in a row, each with a button, a glow and a panel; the panels scroll in
// one view. The scene shows the gems tab first and hides the other panels and glows.
class SelectionTest : public ::testing::Test {
 protected:
  // Builds the shop so that the active panel, the active glow and selectionBtn all agree on tab 0,
  // then steps one frame so the components have run before a test looks at them.
  void SetUp() override {
    h.LoadScene([this](engine::World& w) {
      GameObject* canvas = CreateWidget(w, "Shop", nullptr);
      canvas->AddComponent<Canvas>();
      GameObject* view = CreateWidget(w, "View", canvas);
      RectOf(*view)->Place({0, 0}, {0, 200}, {1000, 600});
      selection = canvas->AddComponent<Selection>();
      selection->scrollRect = view->AddComponent<ScrollRect>();
      for (std::size_t i = 0; i < tabs.size(); ++i) {
        GameObject* tabObj = CreateWidget(w, "Tab", canvas);
        // Tabs are 180 wide and start 200 apart, so tab 3 covers x from 600 to 780. They end at y
        // 100, above the view that starts at 200, so a tap on a tab cannot land on a panel.
        RectOf(*tabObj)->Place({0, 0}, {static_cast<float>(i) * 200, 0}, {180, 100});
        tabObj->AddComponent<Image>();
        SelectionBtn* tab = tabObj->AddComponent<SelectionBtn>();
        tab->button = tabObj->AddComponent<Button>();
        tab->selection = selection;
        tab->glow = CreateWidget(w, "Glow", tabObj);
        tab->panel = CreateWidget(w, "Panel", view);
        tab->glow->SetActive(i == 0);
        tab->panel->SetActive(i == 0);
        selection->selectionBtns.push_back(tab);
        tabs[i] = tab;
      }
      selection->selectionBtn = tabs[0];
    });
    h.Step();
  }
  // Which tabs show their panel and glow, as a row of 0 and 1.
  std::string Shown() const {
    std::string s;
    for (SelectionBtn* t : tabs) {
      // Every reading also checks that glow and panel agree, so the string can be built from the
      // panels alone.
      EXPECT_EQ(t->panel->activeSelf(), t->glow->activeSelf());
      s += t->panel->activeSelf() ? '1' : '0';
    }
    return s;
  }
  // Taps the middle of tab i: for tab 3 that is (690, 50). Both touch phases are fed before a
  // single step, so the whole tap falls within one frame.
  void TapTab(int i) {
    engine::Vec2 p{static_cast<float>(i) * 200 + 90, 50};
    engine::Input::FeedTouch({1, engine::TouchPhase::Began, p});
    engine::Input::FeedTouch({1, engine::TouchPhase::Ended, p});
    h.Step();
  }

  wgtest::Harness h;
  Selection* selection = nullptr;      // the tab group
  std::array<SelectionBtn*, 5> tabs{};  // in the order of Selection::Types
};

TEST_F(SelectionTest, TheFirstTabShowsAtStartAndSetPanelMovesTheSelection) {
  EXPECT_EQ(Shown(), "10000");
  // The panels share one scroll view, so its content has to follow the selected tab or the view
  // would scroll a hidden panel.
  EXPECT_EQ(selection->GetScrollRect()->content, RectOf(*tabs[0]->panel));

  selection->SetPanel(Selection::Types::coin);
  EXPECT_EQ(Shown(), "00001");
  EXPECT_EQ(selection->selectionBtn, tabs[4]);
  EXPECT_EQ(selection->GetScrollRect()->content, RectOf(*tabs[4]->panel));

  // Selecting the current tab must leave it shown, not switch it off as the previous one.
  selection->SetPanel(Selection::Types::coin);  // the current tab again
  EXPECT_EQ(Shown(), "00001");
  // Five tabs allow the indexes 0 to 4; the values just outside, 5 and -1, must change nothing.
  selection->SetPanel(static_cast<Selection::Types>(5));
  selection->SetPanel(static_cast<Selection::Types>(-1));
  EXPECT_EQ(Shown(), "00001");
  selection->SetPanel(Selection::Types::heroes);
  EXPECT_EQ(Shown(), "00100");
}

TEST_F(SelectionTest, ATapOnATabSelectsIt) {
  TapTab(3);
  EXPECT_EQ(Shown(), "00010");
  EXPECT_EQ(selection->selectionBtn, tabs[3]);
  TapTab(3);
  EXPECT_EQ(Shown(), "00010");
  TapTab(1);
  EXPECT_EQ(Shown(), "01000");
}

// A follower one unit right of its target; the target then moves ten units right.
class CameraFollowTest : public ::testing::Test {
 protected:
  void Start(float frameSeconds, float lerpSpeed) {
    // The old harness has to go first: assigning the new one directly would construct it while the
    // old world still existed.
    h.reset();
    h = std::make_unique<wgtest::Harness>(frameSeconds);
    h->LoadScene([&](engine::World& w) {
      target = w.CreateObject("Target");
      GameObject* camera = w.CreateObject("Camera");
      camera->transform().SetPosition({1, 0, -10});
      follow = camera->AddComponent<CameraFollow>();
      follow->target = target;
      follow->lerpSpeed = lerpSpeed;
    });
    // This step runs with the target still at the origin, so the follower stands at its offset of
    // (1, 0, -10). Moving the target to x = 10 afterwards makes x = 11 the place to reach.
    h->Step();
    target->transform().SetPosition({10, 0, 0});
  }
  float x() const { return follow->transform().position().x; }

  std::unique_ptr<wgtest::Harness> h;
  GameObject* target = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, CoversTwoPercentOfTheDistancePerFiftiethOfASecond) {
  Start(0.02f, 1.0f);
  h->Step();
  EXPECT_FLOAT_EQ(x(), 1 + 10 * 0.02f);
  h->Step();
  // The second step covers 2% of what is left, not of the first distance: from 1.2 there are 9.8
  // to go, which gives 1.396.
  EXPECT_FLOAT_EQ(x(), 1.2f + 9.8f * 0.02f);
  EXPECT_FLOAT_EQ(follow->transform().position().z, -10) << "the offset is kept on every axis";
}

TEST_F(CameraFollowTest, JumpsOntoTheTargetWhenTheFrameIsLongerThanTheFollowTakes) {
  Start(0.02f, 1.0f);
  // A share of 1.5 has to be capped at the full distance; uncapped, the follower would overshoot
  // to 1 + 10 * 1.5 = 16.
  follow->Follow(1.5f);
  EXPECT_FLOAT_EQ(x(), 11);
  Start(1.0f / 3.0f, 4.0f);  // the engine's longest frame at four times the speed
  // A third of a second at speed 4 is a share of 4/3, so one ordinary frame reaches the cap as
  // well.
  h->Step();
  EXPECT_FLOAT_EQ(x(), 11);
}

TEST_F(CameraFollowTest, WithoutATargetNothingMoves) {
  Start(0.02f, 1.0f);
  // The follower outlives its target here, so the following frames must cope with a target that is
  // gone and leave x at its starting 1.
  h->world().DestroyImmediate(target);
  h->Step(3);
  EXPECT_FLOAT_EQ(x(), 1);
}

TEST(ConstantRotation, TurnsBySpeedTimesGameTime) {
  struct Case {
    float timeScale;  // game speed
    float degrees;    // turn after one real second at 90 degrees per second
  };
  for (Case c : {Case{1, 90}, Case{2, 180}, Case{0, 0}}) {
    SCOPED_TRACE(c.timeScale);
    wgtest::Harness h(0.02f);
    ConstantRotation* spin = nullptr;
    h.LoadScene([&](engine::World& w) { spin = w.CreateObject("Coin")->AddComponent<ConstantRotation>(); });
    spin->speed = {0, 0, 90};
    engine::Time::SetTimeScale(c.timeScale);
    // 50 frames of 0.02 s make one real second; at time scale 2 that is two game seconds, or 180
    // degrees. The tolerance below absorbs the rounding of 50 small additions.
    h.Step(50);
    EXPECT_NEAR(spin->transform().localRotation(), c.degrees, 1e-3);
  }
  // The time scale is global to the engine and the last case leaves it at 0, which would freeze
  // game time for later tests in this process.
  engine::Time::SetTimeScale(1);
}

}  // namespace
