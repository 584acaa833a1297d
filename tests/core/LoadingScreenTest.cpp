/*
 * Drives a loading panel and an app-lifecycle object inside a simulated engine world. The fixture
 * builds the start scene, registers a second one at index 1 and takes the panel from its static
 * Instance, so a test body can use it at once. The tests then call the panel directly or step the
 * harness until the second scene is active. Some compare captured log lines, so what was logged
 * before the call under test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/LoadingScreen.h"
#include "core/SceneController.h"
#include "scenes/LoadingSetup.h"
#include "support/Harness.h"

namespace {

using engine::LogCapture;

class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingScreenTest() {
    h.LoadScene([](engine::World& w) { scenes::BuildLoadingScreen(w); });
    h.world().scenes().Register(1, "Next", [](engine::World& w) { w.CreateObject("Next scene"); });
    // Instance is already set when LoadScene returns, so no step is needed. The pointer is good
    // only while the start scene lives.
    screen = LoadingScreen::Instance;
  }
  bool PanelShown() const { return screen->loadingScreen->activeSelf(); }

  wgtest::Harness h;
  LoadingScreen* screen = nullptr;  // the start scene's loading screen
};

TEST_F(LoadingScreenTest, PercentagesRoundHalvesToEven) {
  struct Case {
    float percent;
    const char* shown;
  };
  // 12.5, 13.5, 0.5 and 99.5 are exact in a float, so they are true ties: 12.5 goes down to 12 and
  // 13.5 up to 14.
  for (const Case& c : {Case{12.5f, "12%"}, Case{13.5f, "14%"}, Case{0.5f, "0%"}, Case{99.5f, "100%"},
                        Case{50.4f, "50%"}, Case{50.6f, "51%"}, Case{0.0f, "0%"}, Case{100.0f, "100%"}}) {
    EXPECT_EQ(LoadingScreen::FormatPercent(c.percent), c.shown) << c.percent;
  }
}

TEST_F(LoadingScreenTest, ProgressIsShownAsAShareOfNinetyPercent) {
  struct Case {
    float progress;
    const char* text;
    float bar;
  };
  // The bar is progress / 0.9 capped at 1: 0.45 gives 0.5, and 1.0 would give 1.11 but stays at 1.
  for (const Case& c : {Case{0.45f, "50%", 0.5f}, Case{0.9f, "100%", 1.0f}, Case{0.0f, "0%", 0.0f},
                        Case{1.0f, "100%", 1.0f}, Case{0.1f, "11%", 0.1f / 0.9f}}) {
    SCOPED_TRACE(c.progress);
    LogCapture::Clear();
    screen->ShowProgress(c.progress);
    EXPECT_EQ(screen->text->text, c.text);
    EXPECT_NEAR(screen->slider->value(), c.bar, 1e-6);
    // The log is compared as text, so the float must match exactly here, while the slider may be
    // off by 1e-6.
    EXPECT_EQ(LogCapture::Lines().back().message, fmt::format("{}", c.bar));
  }
}

TEST_F(LoadingScreenTest, LoadsTheSceneBehindThePanelCountingToAHundred) {
  EXPECT_FALSE(PanelShown());
  screen->levelLoad(1);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(screen->text->text, "0%");
  EXPECT_EQ(screen->slider->maxValue(), 1.0f);
  std::vector<std::string> shown{screen->text->text};
  bool loaded = h.StepUntil([&] {
    // Checked before the text is read, because the panel goes with its scene and must not be
    // touched once scene 1 is active.
    if (h.world().scenes().activeIndex() == 1) return true;
    if (shown.back() != screen->text->text) shown.push_back(screen->text->text);
    return false;
  });
  ASSERT_TRUE(loaded);
  // Progress in tenths over 0.9: 0.4 gives 44%, and 0.5 gives 55.6, shown as 56%.
  EXPECT_EQ(shown, (std::vector<std::string>{"0%", "11%", "22%", "33%", "44%", "56%", "67%", "78%", "89%", "100%"}));
  EXPECT_NE(h.world().FindObject("Next scene"), nullptr);
  EXPECT_EQ(LoadingScreen::Instance, nullptr);  // it went with the scene it belonged to
}

TEST_F(LoadingScreenTest, ALoadDoneAtOnceHidesThePanelWithoutAPercentage) {
  // The operation is already done when levelLoad receives it, so the panel has to be hidden within
  // that call, with no step run.
  screen->startLoad = [](int) {
    auto op = std::make_shared<engine::AsyncOperation>();
    op->Report(1.0f, true);
    return op;
  };
  LogCapture::Clear();
  screen->levelLoad(1);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(screen->text->text, "");
  EXPECT_TRUE(LogCapture::Lines().empty());
}

TEST_F(LoadingScreenTest, AnUnknownSceneHidesThePanelAgain) {
  screen->levelLoad(7);
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(LogCapture::Contains(engine::LogLevel::Error, "Scene 7 is not in the build"));
}

TEST(SceneControllerTest, WritesThePauseAndResumeOfTheApp) {
  wgtest::Harness h;
  h.LoadScene([](engine::World& w) { scenes::BuildSceneController(w); });
  h.Step();
  h.Pause();
  h.Resume();
  std::vector<std::string> lines;
  for (const engine::LogLine& l : LogCapture::Lines()) lines.push_back(l.message);
  EXPECT_EQ(lines, (std::vector<std::string>{"Application Paused", "Application Resumed"}));
}

TEST(SceneControllerTest, OneCopyLivesAcrossSceneLoads) {
  wgtest::Harness h;
  h.LoadScene([](engine::World& w) { scenes::BuildSceneController(w); });
  SceneController* first = SceneController::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->isAltStore);
  h.world().scenes().LoadSceneNow(0);  // the start scene again: its copy destroys itself
  h.Step();
  EXPECT_EQ(SceneController::Instance, first);
  EXPECT_EQ(h.world().FindObjectsOfType<SceneController>().size(), 1u);
}

}  // namespace
