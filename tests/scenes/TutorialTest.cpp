// The guide as a new or returning player meets it: the prompt of the first launch, start and
// skip, where it resumes after a restart in the start scene and on the world map, and a guided
// purchase that cannot be paid.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "StartSceneFixture.h"
#include "battle/BattleFixture.h"
#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "core/SaveSerial.h"
#include "economy/NotEnough.h"
#include "economy/Tutorial.h"
#include "economy/TutorialMap.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace {

using namespace engine;
using namespace engine::ui;
using State = Tutorial::State;

class TutorialTest : public wgtest::StartSceneTest {
 protected:
  TutorialTest() { platform::AnalyticsLogger::SetCurrent(&analytics); }
  ~TutorialTest() override {
    h.reset();
    platform::AnalyticsLogger::SetCurrent(nullptr);
    Time::SetTimeScale(1.0f);
  }

  /// Launches the game into `scene` with `stored` as the guide's progress (none: never chosen),
  /// after `progress` changed the new player's record.
  void Launch(std::optional<int> stored, int scene = scenes::kStart,
              const std::function<void(SaveSerial&)>& progress = {}) {
    SaveSerial& store = StartStore();
    if (progress) progress(store);
    h.reset();
    if (stored) prefs->SetInt(Tutorial::kPrefKey, *stored);
    prefs->Flush();
    Relaunch(scene);
  }
  /// Starts the game again on the stored progress and goes on into `scene`.
  void Relaunch(int scene = scenes::kStart) {
    h.reset();
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    h = std::make_unique<wgtest::Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);  // the game always starts here
    h->Step(3);
    if (scene == scenes::kStart) return;
    h->world().scenes().LoadSceneNow(scene);
    h->Step(3);
  }

  Tutorial* Guide() { return h->world().FindObjectOfType<Tutorial>(); }
  TutorialMap* MapGuide() { return h->world().FindObjectOfType<TutorialMap>(); }
  static bool Shown(const Handle<Button>& b) { return b && b->isActiveAndEnabled(); }
  bool PromptShown() { return wgtest::ShownButton(h->world(), "Skip") != nullptr; }
  int Stored() const { return prefs->GetInt(Tutorial::kPrefKey, -1); }
  /// The middle of the guide's button now.
  static Vec2 Middle(const Button& b) {
    Rect r = RectOf(b.gameObject())->rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  int Logged(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics.events) n += e.name == name;
    return n;
  }

  wgtest::RecordingAnalytics analytics;  // the events logged
};

TEST_F(TutorialTest, TheFirstLaunchShowsOnlyThePrompt) {
  Launch(std::nullopt);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_TRUE(PromptShown());
  EXPECT_FALSE(Shown(Guide()->button)) << "no step before the player chooses";
  EXPECT_FALSE(Guide()->arrow->gameObject().activeInHierarchy());
  EXPECT_EQ(Stored(), -1) << "nothing is stored before the choice";
  // Nothing of the menu lies over the prompt.
  GameObject* prompt = h->world().FindObject("Prompt");
  ASSERT_NE(prompt, nullptr);
  Rect r = RectOf(*prompt)->rect();
  for (Vec2 at : {Vec2{r.x + 10, r.y + 10}, Vec2{r.x + r.width - 10, r.y + 10}, Vec2{r.x + r.width / 2, r.y + r.height / 2},
                  Vec2{r.x + 10, r.y + r.height - 10}, Vec2{r.x + r.width - 10, r.y + r.height - 10}}) {
    std::vector<Graphic*> hits = UISystem::RaycastAll(at);
    ASSERT_FALSE(hits.empty());
    bool inPrompt = false;
    for (GameObject* o = &hits.front()->gameObject(); o; o = o->parent()) inPrompt = inPrompt || o == prompt;
    EXPECT_TRUE(inPrompt) << "at " << at.x << ", " << at.y << ": " << hits.front()->gameObject().name();
  }
  TapCaption("Battle");
  EXPECT_FALSE(PromptShown()) << "the prompt keeps out of a battle";
}

TEST_F(TutorialTest, SkipIsLoggedStoredAndNeitherGuideShowsAgain) {
  Launch(std::nullopt);
  TapCaption("Skip");
  h->Step();
  EXPECT_EQ(Logged("skip_tutorial"), 1);
  EXPECT_EQ(Logged("start_tutorial"), 0);
  EXPECT_EQ(Stored(), Tutorial::kDone);
  EXPECT_EQ(Guide(), nullptr);
  Relaunch();
  EXPECT_EQ(Guide(), nullptr);
  EXPECT_FALSE(PromptShown());
  Relaunch(scenes::kWorldMap);
  EXPECT_EQ(MapGuide(), nullptr) << "the map's guide ends too";
}

TEST_F(TutorialTest, StartShowsTheFirstStepOverTheBattleButtonAndAQuitInTheBattleComesBackToIt) {
  Launch(std::nullopt);
  TapCaption("Start");
  EXPECT_EQ(Logged("start_tutorial"), 1);
  EXPECT_EQ(Stored(), 0);
  EXPECT_FALSE(PromptShown());
  ASSERT_TRUE(Shown(Guide()->button));
  Button* battle = wgtest::ShownButton(h->world(), "Battle");
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(Middle(*Guide()->button), Middle(*battle));
  wgtest::Tap(*h, *battle);  // the finger lands on the guide's button over it
  EXPECT_TRUE(GameManager::instance->GetIsStart()) << "the guide's tap starts the battle";
  EXPECT_EQ(Guide()->curState, State::spawn);
  EXPECT_FALSE(Shown(Guide()->button)) << "a hidden step takes no tap";

  Relaunch();  // the player quits during the first battle
  EXPECT_FALSE(PromptShown());
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->curState, State::battle);
  EXPECT_TRUE(Shown(Guide()->button));
}

TEST_F(TutorialTest, TheDeployStepWaitsForTheManaThenHoldsTheGameUntilItsTap) {
  Launch(0);
  TapCaption("Battle");
  ASSERT_EQ(Guide()->curState, State::spawn);
  ASSERT_TRUE(h->StepUntil([&] { return Shown(Guide()->button); }, 60 * 30));
  EXPECT_GE(MPManager::instance->currentMP, 50.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "the game waits for the tap";
  const float mana = MPManager::instance->currentMP;
  h->StepSeconds(2);
  EXPECT_EQ(MPManager::instance->currentMP, mana) << "no mana grows while the guide holds the game";
  wgtest::Tap(*h, *Guide()->button);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_LT(MPManager::instance->currentMP, mana) << "the swordsman was paid";
  EXPECT_EQ(Guide()->curState, State::mp);
}

// Where a restart resumes the start scene's guide, by the stored value.
struct Resume {
  int stored;      // the value left by the last run
  State shown;     // the step shown at once
};

class TutorialResumeTest : public TutorialTest, public ::testing::WithParamInterface<Resume> {};

TEST_P(TutorialResumeTest, ShowsTheStoredStepAtOnceWithoutThePrompt) {
  Launch(GetParam().stored);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_FALSE(PromptShown());
  EXPECT_EQ(Guide()->curState, GetParam().shown);
  EXPECT_TRUE(Shown(Guide()->button));
  const TutorialData& data = Guide()->tutorialData[static_cast<std::size_t>(GetParam().shown)];
  EXPECT_EQ(Middle(*Guide()->button), data.ButtonPos);
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialResumeTest,
                         ::testing::Values(Resume{0, State::battle}, Resume{3, State::upgradewall},
                                           Resume{4, State::upgradetroop}, Resume{7, State::upgradeSkill},
                                           Resume{10, State::map}));

// Where the map's guide starts, by the stored value and whether point 1 is a colony.
struct MapStart {
  std::optional<int> stored;  // none: the main guide was never started
  bool pointTaken;            // point 1 is a colony
  State shown;                // the step shown at once
};

class TutorialMapTest : public TutorialTest, public ::testing::WithParamInterface<MapStart> {};

TEST_P(TutorialMapTest, StartsByThePointsColony) {
  Launch(GetParam().stored, scenes::kWorldMap, [&](SaveSerial& store) {
    if (GetParam().pointTaken) store.AddPointLevel(1);
  });
  ASSERT_NE(MapGuide(), nullptr);
  EXPECT_EQ(MapGuide()->curState, GetParam().shown);
  EXPECT_TRUE(Shown(MapGuide()->button));
}

INSTANTIATE_TEST_SUITE_P(Cases, TutorialMapTest,
                         ::testing::Values(MapStart{std::nullopt, false, State::citySelect},
                                           MapStart{10, false, State::citySelect},
                                           MapStart{10, true, State::CityUpgrade}));

TEST_F(TutorialTest, TheColonyStepOpensPointOnesPanelAndEndsTheGuide) {
  Launch(10, scenes::kWorldMap, [](SaveSerial& store) { store.AddPointLevel(1); });
  ASSERT_EQ(MapGuide()->curState, State::CityUpgrade);
  wgtest::Tap(*h, *MapGuide()->button);
  EXPECT_EQ(Stored(), Tutorial::kDone);
  h->Step();
  EXPECT_EQ(MapGuide(), nullptr);
  GameObject* colony = h->world().FindObject("Colony Panel");
  EXPECT_TRUE(colony && colony->activeInHierarchy()) << "point 1's colony panel is open";
}

TEST_F(TutorialTest, AGuidedPurchaseThatCannotBePaidShowsThePromptAndStillMovesOn) {
  int wallLevel = 0;
  Launch(3, scenes::kStart, [&](SaveSerial& store) {
    store.AddCoin(-store.GetCoin());
    wallLevel = store.GetWallLevel();
  });
  ASSERT_EQ(Guide()->curState, State::upgradewall);
  ASSERT_TRUE(Shown(Guide()->button));
  wgtest::Tap(*h, *Guide()->button);
  EXPECT_EQ(SaveSerial::Instance->GetWallLevel(), wallLevel) << "nothing bought";
  GameObject* prompt = h->world().FindObject("Not Enough Panel");
  EXPECT_TRUE(prompt && prompt->activeInHierarchy()) << "the wallet's prompt";
  EXPECT_EQ(Guide()->curState, State::upgradetroop);
  EXPECT_EQ(Stored(), 4);
}

}  // namespace
