// The battle's scenery: normal or winter by the wave in cycles of ten, the invaded city's number
// in an invade battle, always normal in a networked battle; and the weather rolled at once and
// then every 20 s of game time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BackGroundChange.h"
#include "battle/BattleFixture.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

class BackGroundChangeTest : public wgtest::BattleTest {
 protected:
  /// Stores wave `wave` as a past run of the game would have.
  void StoreWave(int wave) {
    StartStore();
    while (SaveSerial::Instance->GetWaveLevel() < wave) SaveSerial::Instance->AddWaveLevel();
    h.reset();
  }
  /// A battle scene with both sceneries and both weathers; the random source starts from `seed`
  /// just before the scenery is chosen.
  /// `city`: the invaded city's number, 0 when the scene does not link it.
  void StartScenery(bool isInvade = false, bool isMul = false, unsigned seed = 1, int city = 0) {
    h = std::make_unique<wgtest::Harness>();
    h->LoadScene([this, isInvade, isMul, city](engine::World& w) {
      if (city > 0) GameManager::links().invadeLevel = [city] { return city; };
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      auto* gm = w.CreateObject("GameManager")->AddComponent<GameManager>();
      gm->isInvade = isInvade;
      gm->isMul = isMul;
      change = w.CreateObject("BackGroundChange")->AddComponent<BackGroundChange>();
      change->isInvade = isInvade;
      change->normal.emplace_back(w.CreateObject("Normal"));
      change->winter.emplace_back(w.CreateObject("Winter"));
      change->rainParticle = w.CreateObject("Rain");
      change->snowParticle = w.CreateObject("Snow");
    });
    engine::Random::InitState(seed);
    h->Step();
  }
  bool Exists(const char* name) { return h->world().FindObject(name) != nullptr; }
  bool On(const char* name) { return h->world().FindObject(name)->activeSelf(); }

  BackGroundChange* change = nullptr;
};

TEST_F(BackGroundChangeTest, TheSceneryFollowsTheWaveInCyclesOfTen) {
  struct Case {
    int wave;
    bool winter;
  };
  for (const Case& c : {Case{1, false}, Case{4, false}, Case{5, true}, Case{9, true}, Case{10, false},
                        Case{14, false}, Case{15, true}, Case{20, false}}) {
    SCOPED_TRACE(c.wave);
    FreshPrefs();
    StoreWave(c.wave);
    StartScenery();
    EXPECT_EQ(change->isSnow, c.winter);
    EXPECT_EQ(Exists("Winter"), c.winter) << "the other scenery is gone";
    EXPECT_EQ(Exists("Normal"), !c.winter);
    EXPECT_FALSE(On(c.winter ? "Rain" : "Snow")) << "no rain in winter, no snow otherwise";
  }
}

TEST_F(BackGroundChangeTest, AnInvadeBattleTakesTheCitysNumberAndANetworkedOneIsAlwaysNormal) {
  struct Case {
    const char* name;
    int wave;
    bool isInvade, isMul;
    int city;  // 0: not linked
    bool winter;
  };
  for (const Case& c : {Case{"city 7 at a normal wave", 4, true, false, 7, true},
                        Case{"city 12 at a winter wave", 5, true, false, 12, false},
                        Case{"networked at a winter wave", 5, false, true, 0, false},
                        Case{"networked at a normal wave", 14, false, true, 0, false}}) {
    SCOPED_TRACE(c.name);
    FreshPrefs();
    StoreWave(c.wave);
    StartScenery(c.isInvade, c.isMul, 1, c.city);
    EXPECT_EQ(change->isSnow, c.winter);
  }
}

TEST_F(BackGroundChangeTest, AnInvadeBattleWithoutItsCitySaysSo) {
  engine::LogCapture::Clear();
  StartScenery(true);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "invadeLevel"));
}

TEST_F(BackGroundChangeTest, TheWeatherIsRolledAtOnceAndThenEveryTwentySecondsOfGameTime) {
  // A seed whose first three rolls switch the rain on, off, on or off, on, off, so that each roll
  // shows.
  std::vector<bool> rolls;
  unsigned seed = 0;
  do {
    engine::Random::InitState(++seed);
    rolls.clear();
    for (int i = 0; i < 3; ++i) rolls.push_back(engine::Random::Range(0, 15) > 4);
  } while (rolls[0] == rolls[1] || rolls[1] == rolls[2]);

  StoreWave(3);
  StartScenery(false, false, seed);
  engine::Time::SetTimeScale(2.0f);  // double speed: a roll every 10 s of real time
  EXPECT_EQ(On("Rain"), rolls[0]) << "the first roll comes with the scenery";
  h->StepSeconds(9.8);
  EXPECT_EQ(On("Rain"), rolls[0]);
  h->StepSeconds(0.4);
  EXPECT_EQ(On("Rain"), rolls[1]) << "the second after 20 s of game time";
  h->StepSeconds(9.6);
  EXPECT_EQ(On("Rain"), rolls[1]);
  h->StepSeconds(0.4);
  EXPECT_EQ(On("Rain"), rolls[2]);
  EXPECT_FALSE(On("Snow"));
}

}  // namespace
