// The archers on the player's wall: the archer level spread over them, their look for a target
// every five seconds of game time, one shot animation and one arrow of 5 damage per shot cycle,
// standing while no battle runs, never being fighters of their side, and the level sync of a
// networked battle and the city's archers of an invade battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Archer.h"
#include "battle/ArcherManager.h"
#include "battle/PlayerState.h"
#include "battle/Projectile.h"
#include "battle/SpawnFixture.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "scenes/ArcherSetup.h"

namespace wgtest {
namespace {

/// The kind of battle the scene holds.
struct Mode {
  bool invade = false;  // an invade battle
  bool mul = false;     // a networked battle
  int cityNumber = 0;   // the invaded city's number; 0 leaves that link unset
};

class ArcherTest : public SpawnTest {
 protected:

  /// The wave battle's scene with the archers on the player's wall, before its start.
  void OpenScene(Mode mode = {}) {
    h.reset();
    manager = nullptr;
    StartBattleScene([this, mode](engine::World& w) {
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      GameManager* gm = scenes::BuildBattleController(w);
      gm->isInvade = mode.invade;
      gm->isMul = mode.mul;
      if (mode.cityNumber > 0) GameManager::links().invadeLevel = [n = mode.cityNumber] { return n; };
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
      manager = scenes::BuildWallArchers(w);
    });
  }
  static void StartBattle() { GameManager::instance->BattleBtnClick(); }

  Archer& At(std::size_t i) const { return *manager->archers.at(i).get(); }
  /// Each archer's level in order, 0 for a hidden one.
  std::vector<int> Levels() const {
    const CharacterSave& row = SaveSerial::GetCharacterData(Kind::Archer);
    std::vector<int> levels;
    for (const auto& handle : manager->archers) {
      const Archer& a = *handle.get();
      levels.push_back(a.gameObject().activeSelf() ? (a.pixelCharacter->damage - row.initDamage) / row.addDamage : 0);
    }
    return levels;
  }
  /// Arrows released so far (each release plays the arrow sound).
  int Arrows() const {
    const std::vector<std::string> played = Played();
    return static_cast<int>(std::count(played.begin(), played.end(), "arrow"));
  }
  /// Runs frames until `seconds` of game time have passed since the world started.
  void RunUntil(double seconds) {
    while (engine::Time::time() < seconds) h->Step();
  }
  /// A zombie that waits at `at` with plenty of health (its behaviour is off).
  CustomizeCraracter& WaitingMonster(engine::Vec2 at) {
    CustomizeCraracter& monster = *Registry().Spawn(Kind::Zombie, true, 1);
    monster.GetPixelCharacter()->playerState->SetEnabled(false);
    Move(monster, at);
    monster.GetHealth()->ChangeMaxHealth(10000);
    return monster;
  }
  static void Move(CustomizeCraracter& c, engine::Vec2 at) { c.transform().SetPosition({at.x, at.y, 0}); }
  static float Lost(const CustomizeCraracter& c) {
    return c.GetHealth()->MaxHealthAmount - c.GetHealth()->GetHealthAmount();
  }

  // The first archer stands at the wall's field side, about (-7.2, 0.45); these lie on the field.
  static constexpr engine::Vec2 kInRange{-3.0f, -3.0f};   // 6.5 away
  static constexpr engine::Vec2 kOutOfRange{2.0f, -3.0f};  // 11 away

  ArcherManager* manager = nullptr;  // the player's wall's archers
};

TEST_F(ArcherTest, TheArcherLevelIsSpreadOverTheWallsArchersAndEveryUpgradeShowsItAtOnce) {
  struct Case {
    int level;
    std::vector<int> levels;  // per archer, 0 hidden
  };
  OpenScene();
  ASSERT_EQ(manager->archers.size(), 5u);
  int level = SaveSerial::Instance->GetArcherLevel();
  for (const Case& c : {Case{1, {1, 0, 0, 0, 0}}, Case{3, {1, 1, 1, 0, 0}}, Case{5, {1, 1, 1, 1, 1}},
                        Case{6, {2, 1, 1, 1, 1}}, Case{9, {2, 2, 2, 2, 1}}, Case{12, {3, 3, 2, 2, 2}},
                        Case{23, {5, 5, 5, 4, 4}}}) {
    SCOPED_TRACE(c.level);
    while (level < c.level) {
      SaveSerial::Instance->AddArcherLevel();
      ++level;
    }
    EXPECT_EQ(manager->level, c.level);
    EXPECT_EQ(Levels(), c.levels);
  }
  // The same spread serves the level a networked battle sends; none hides every archer.
  manager->initClientRpc(0);
  EXPECT_EQ(Levels(), std::vector<int>(5, 0));
  manager->initClientRpc(7);
  EXPECT_EQ(Levels(), (std::vector<int>{2, 2, 1, 1, 1}));
  // And each battle start lays them out from the saved level again.
  StartBattle();
  EXPECT_EQ(Levels(), (std::vector<int>{5, 5, 5, 4, 4}));
}

TEST_F(ArcherTest, AGoneArcherEndsTheSpreadLoudlyAndTheArchersAfterItKeepTheirLevel) {
  OpenScene();
  while (SaveSerial::Instance->GetArcherLevel() < 5) SaveSerial::Instance->AddArcherLevel();
  engine::Destroy(&At(2).gameObject());
  h->Step();
  engine::LogCapture::Clear();
  while (SaveSerial::Instance->GetArcherLevel() < 10) SaveSerial::Instance->AddArcherLevel();
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "archer 2 of 5 is gone"));
  const int one = SaveSerial::GetCharacterData(Kind::Archer).initDamage + SaveSerial::GetCharacterData(Kind::Archer).addDamage;
  for (std::size_t i : {0u, 1u}) EXPECT_GT(manager->archers[i]->pixelCharacter->damage, one) << i << " rose to 2";
  for (std::size_t i : {3u, 4u}) EXPECT_EQ(manager->archers[i]->pixelCharacter->damage, one) << i << " kept 1";
}

TEST_F(ArcherTest, AnArcherLooksForItsTargetEveryFiveSecondsOfGameTimeAndShootsItUntilTheNextLook) {
  struct Case {
    float timeScale;
  };
  for (const Case& c : {Case{1.0f}, Case{2.0f}}) {
    SCOPED_TRACE(c.timeScale);
    OpenScene();  // the archers' first look, at the scene's start, finds no one
    engine::Time::SetTimeScale(c.timeScale);
    StartBattle();
    CustomizeCraracter& monster = WaitingMonster(kInRange);
    RunUntil(4.9);
    EXPECT_EQ(Arrows(), 0) << "a monster that came near after a look waits for the next";
    EXPECT_EQ(At(0).enemy.get(), nullptr);

    RunUntil(5.5);
    EXPECT_EQ(At(0).enemy.get(), monster.GetHealth());
    EXPECT_TRUE(At(0).IsAttacking());
    EXPECT_EQ(Arrows(), 1) << "the look at 5 s; the arrow leaves at the shot's release";

    // It walks out of range: shot at until the next look, and no more after it.
    Move(monster, kOutOfRange);
    RunUntil(9.9);
    EXPECT_GE(Arrows(), 8);
    RunUntil(10.6);
    const int shot = Arrows();
    EXPECT_FALSE(At(0).IsAttacking());
    EXPECT_EQ(At(0).enemy.get(), monster.GetHealth()) << "still the nearest, only out of range";
    RunUntil(14.9);
    EXPECT_EQ(Arrows(), shot);
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(ArcherTest, AnArcherHiddenAndShownAgainTakesUpItsLooksWhereItLeftThem) {
  OpenScene();
  StartBattle();
  manager->initClientRpc(0);
  CustomizeCraracter& monster = WaitingMonster(kInRange);
  RunUntil(12.0);
  EXPECT_EQ(At(0).enemy.get(), nullptr) << "hidden, it does not look";
  const engine::RoutineHandle before = At(0).co;
  manager->initClientRpc(1);
  EXPECT_EQ(At(0).co.state(), before.state()) << "its own routine goes on; no second one starts";
  RunUntil(12.5);
  EXPECT_EQ(At(0).enemy.get(), monster.GetHealth()) << "the look it missed comes at once";
  EXPECT_GT(Arrows(), 0);
}

TEST_F(ArcherTest, EachShotCycleIsOneAttackAnimationAndOneArrowOfFiveDamageAtEveryLevel) {
  struct Case {
    int archerLevel;  // one archer at level 1, then five from level 3 down to 2
    int archers;
  };
  for (const Case& c : {Case{1, 1}, Case{12, 5}}) {
    SCOPED_TRACE(c.archerLevel);
    OpenScene();
    while (SaveSerial::Instance->GetArcherLevel() < c.archerLevel) SaveSerial::Instance->AddArcherLevel();
    CustomizeCraracter& monster = WaitingMonster(kInRange);
    StartBattle();
    h->Step();
    for (int i = 0; i < c.archers; ++i) At(i).Check();  // they look now rather than at 5 s
    int launched = 0;
    const double until = engine::Time::time() + 3.0;
    while (engine::Time::time() < until) {
      h->Step();
      // A shot flies from the frame after its launch: one in flight that has not flown yet is new
      // (arrows that landed are kept switched off and shot again).
      for (auto* shot : engine::World::Current()->FindObjectsOfType<Pelmar::CreatureRig::Projectile>()) {
        if (!shot->isActiveAndEnabled() || shot->lifeTimer != 0.0f) continue;
        ++launched;
        EXPECT_EQ(shot->damage, 5);
      }
    }
    // A shot animation lasts half a second: five or six cycles in three seconds, each archer.
    EXPECT_GE(launched, 5 * c.archers);
    EXPECT_LE(launched, 6 * c.archers);
    EXPECT_EQ(Arrows(), launched);
    h->StepSeconds(2.0);  // the last arrows land
    EXPECT_GT(Lost(monster), 0.0f) << "the arrows hit";
    EXPECT_EQ(static_cast<int>(Lost(monster)) % 5, 0);
  }
}

TEST_F(ArcherTest, TheMoverQueuesNoFurtherShotWhileTheArchersShotIsUnderWay) {
  OpenScene();
  WaitingMonster(kInRange);
  StartBattle();
  Archer& archer = At(0);
  engine::Animator& body = *archer.pixelCharacter->animator.get();
  archer.Check();
  h->Step();
  EXPECT_TRUE(archer.IsStartAttack());
  h->Step(3);
  ASSERT_EQ(body.currentStateName(), "Attack");
  EXPECT_FALSE(body.IsTriggerSet("Attack")) << "one attack animation per shot cycle";
  ASSERT_TRUE(h->StepUntil([&] { return !archer.IsStartAttack(); }, 60));
  h->Step();
  EXPECT_TRUE(archer.IsStartAttack()) << "the next frame starts the next shot";
}

TEST_F(ArcherTest, ArchersAreNoFightersOfTheirSideAndOutlastTheBattlesEnd) {
  OpenScene();
  while (SaveSerial::Instance->GetArcherLevel() < 5) SaveSerial::Instance->AddArcherLevel();
  StartBattle();
  CustomizeCraracter& monster = *Registry().Spawn(Kind::Zombie, true, 1);
  h->Step(30);
  EXPECT_TRUE(Registry().characters.empty());
  EXPECT_EQ(Registry().GetNearestPlayer(false, monster.gameObject()), nullptr);
  EXPECT_EQ(monster.GetPixelCharacter()->playerState->enemy.get(), Registry().GetWall())
      << "a monster heads for the wall, not for its archers";

  GameManager::instance->LoseBattle();
  h->Step(3);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NE(manager->archers[i].get(), nullptr) << i;
  EXPECT_EQ(Levels(), std::vector<int>(5, 1)) << "the battle's end leaves them as they are";
}

TEST_F(ArcherTest, ArchersStandWhileNoBattleRuns) {
  OpenScene();
  CustomizeCraracter& monster = WaitingMonster(kInRange);
  At(0).Check();
  RunUntil(6.0);
  EXPECT_EQ(At(0).enemy.get(), monster.GetHealth());
  EXPECT_TRUE(At(0).IsAttacking()) << "it sees its target";
  EXPECT_EQ(Arrows(), 0) << "and waits for the battle";

  StartBattle();
  h->StepSeconds(1.0);
  EXPECT_GT(Arrows(), 0);
  GameManager::instance->WinBattle();
  h->StepSeconds(1.0);  // the shot under way ends
  const int shot = Arrows();
  CustomizeCraracter& late = WaitingMonster(kInRange);
  At(0).Check();
  h->StepSeconds(6.0);
  EXPECT_EQ(At(0).enemy.get(), late.GetHealth());
  EXPECT_EQ(Arrows(), shot) << "the battle is over";
}

TEST_F(ArcherTest, ANetworkedBattleSendsTheOwnersArcherLevelAndSaysWhenItIsNotLinked) {
  struct Sent {
    bool toHost;
    int level;
  };
  struct Case {
    const char* name;
    bool host;
    bool isOther;
    std::vector<Sent> sent;
  };
  for (const Case& c : {Case{"host, own archers", true, false, {{false, 4}}},
                        Case{"client, own archers", false, true, {{true, 4}}},
                        Case{"host, the client's archers", true, true, {}},
                        Case{"client, the host's archers", false, false, {}}}) {
    SCOPED_TRACE(c.name);
    OpenScene({.mul = true});
    while (SaveSerial::Instance->GetArcherLevel() < 4) SaveSerial::Instance->AddArcherLevel();
    manager->isOther = c.isOther;
    std::vector<Sent> sent;
    ArcherManager::links().isHost = [&c] { return c.host; };
    ArcherManager::links().sendInitServerRpc = [&sent](ArcherManager&, int l) { sent.push_back({true, l}); };
    ArcherManager::links().sendInitClientRpc = [&sent](ArcherManager&, int l) { sent.push_back({false, l}); };
    StartBattle();
    ASSERT_EQ(sent.size(), c.sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].toHost, c.sent[i].toHost);
      EXPECT_EQ(sent[i].level, c.sent[i].level);
    }
  }
  // Without the networked game linked, the battle's start says so.
  OpenScene({.mul = true});
  engine::LogCapture::Clear();
  StartBattle();
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "ArcherManager::links().isHost"));
}

TEST_F(ArcherTest, OnlyTheHostHandsTheClientsArchersToTheClientAndPassesTheirLevelOn) {
  struct Case {
    const char* name;
    bool host;
    bool isOther;
    std::vector<unsigned long long> handedTo;
  };
  for (const Case& c : {Case{"host, the client's archers", true, true, {7}}, Case{"host's own archers", true, false, {}},
                        Case{"on the client", false, true, {}}}) {
    SCOPED_TRACE(c.name);
    OpenScene({.mul = true});
    manager->isOther = c.isOther;
    std::vector<unsigned long long> handedTo;
    std::vector<int> rebroadcast;
    ArcherManager::links().isHost = [&c] { return c.host; };
    ArcherManager::links().connectedClients = [] { return std::vector<unsigned long long>{0, 7}; };
    ArcherManager::links().changeOwnership = [&handedTo](ArcherManager&, unsigned long long id) { handedTo.push_back(id); };
    ArcherManager::links().sendInitClientRpc = [&rebroadcast](ArcherManager&, int l) { rebroadcast.push_back(l); };
    GameManager::links().localClientId = [] { return 0ull; };
    manager->SetOwnership();
    EXPECT_EQ(handedTo, c.handedTo);
    manager->initServerRpc(9);
    EXPECT_EQ(rebroadcast, c.host ? std::vector<int>{9} : std::vector<int>{}) << "the host sends it to every device";
  }
}

TEST_F(ArcherTest, TheCitysArchersOfAnInvadeBattleFollowTheCitysNumber) {
  OpenScene({.invade = true, .cityNumber = 7});
  EXPECT_TRUE(manager->isInvade);
  EXPECT_EQ(Levels(), (std::vector<int>{2, 2, 1, 1, 1}));
  // The invade battle not linked: said in the log, and no archer shows.
  engine::LogCapture::Clear();
  OpenScene({.invade = true});
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "invadeLevel"));
  EXPECT_EQ(Levels(), std::vector<int>(5, 0));
}

}  // namespace
}  // namespace wgtest
