// The fighter registry of the wave battle: spawning by kind, level and side in lanes, the side
// lists, the nearest-target query, formation slots, deaths with their missions and kill reward,
// the win at the wave's enemy count, the only-one-kind record and the field cleared at the end.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/SpawnFixture.h"
#include "engine/render/HealthBar.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/SpawnSetup.h"

namespace {

using Hero = HeroManager::HeroTypes;

// Drives the fighter registry through whole battles: the tests spawn fighters by kind, side and
// level, kill them with one oversized hit, and read back the registry's lists, the saved coins,
// the mission counters and the results collected in `ends`. StartSpawning, used by nearly all of
// them, throws the old world away and sets the enemy count, so a test replaces further links only
// after calling it. Kills take effect at once, while the removal of fighters from the scene is
// checked one frame later. Expected numbers are written for fighters of the level given to Spawn
// and for the wave given to StartSpawning.
class SpawnManagerTest : public wgtest::SpawnTest {};

// Both lane counters advance before the fighter is placed, so the first fighter of a side stands
// in lane 1 or 2 and lane 0 comes third.
TEST_F(SpawnManagerTest, EachSideTakesItsLanesInTurnFromItsSpawnPoint) {
  StartSpawning();
  // Player units step one lane up, monsters two; each is jittered by up to the scene's jitter.
  const float playerLanes[] = {1, 2, 0, 1, 2};
  // A monster's lane is twice its counter: counters 1, 2, 0, 1, 2 give lanes 2, 4, 0, 2, 4. That
  // is why both counters end at 2 below although the fifth monster stands in lane 4.
  const float enemyLanes[] = {2, 4, 0, 2, 4};
  const float lane = scenes::kLaneSpace;
  const engine::Vec2 jitter = scenes::kSpawnJitter;
  for (int i = 0; i < 5; ++i) {
    CustomizeCraracter* unit = Registry().Spawn(Kind::Sword, false, 1);
    CustomizeCraracter* monster = Registry().Spawn(Kind::Slime, true, 1);
    ASSERT_TRUE(unit && monster);
    const engine::Vec3 u = unit->transform().position();
    const engine::Vec3 m = monster->transform().position();
    EXPECT_LE(std::abs(u.x - scenes::kPlayerSpawn.x), jitter.x);
    EXPECT_LE(std::abs(u.y - (scenes::kPlayerSpawn.y + lane * playerLanes[i])), jitter.y);
    EXPECT_LE(std::abs(m.x - scenes::kEnemySpawn.x), jitter.x);
    EXPECT_LE(std::abs(m.y - (scenes::kEnemySpawn.y + lane * enemyLanes[i])), jitter.y);
  }
  EXPECT_EQ(Registry().count1, 2);
  EXPECT_EQ(Registry().count2, 2);
}

// The checks run after one frame, so the set-up and the registration must also outlast the
// fighters' first update.
TEST_F(SpawnManagerTest, ASpawnedFighterIsSetUpVisibleAndRegisteredOnItsSide) {
  StartSpawning();
  CustomizeCraracter* unit = Registry().Spawn(Kind::Gaint, false, 3);
  CustomizeCraracter* monster = Registry().Spawn(Kind::Spider, true, 2);
  h->Step();
  ASSERT_EQ(Registry().characters.size(), 1u);
  ASSERT_EQ(Registry().enemies.size(), 1u);
  EXPECT_EQ(Registry().characters[0].get(), unit);
  EXPECT_EQ(Registry().enemies[0].get(), monster);
  // A Gaint of level 3 starts with its full 400 health.
  EXPECT_FLOAT_EQ(unit->GetHealth()->GetHealthAmount(), 400);
  EXPECT_EQ(unit->GetPixelCharacter()->GetCharacterType(), Kind::Gaint);
  EXPECT_EQ(monster->GetPixelCharacter()->GetCharacterType(), Kind::Spider);
  EXPECT_FALSE(monster->GetPixelCharacter()->playerState->isPlayer);
  EXPECT_EQ(unit->gameObject().parent(), h->world().FindObject("Field"));
  // The monster's body is a spider look drawn from its strips, and both carry a health bar.
  EXPECT_TRUE(monster->gameObject().Find("spiderBody"));
  auto* body = monster->gameObject().Find("spiderBody")->GetComponent<engine::SpriteRenderer>();
  // Searching backwards from position 0 can only match at the very start, so this is a prefix test
  // on the sprite's name.
  EXPECT_EQ(body->drawnSprite().rfind("spider/", 0), 0u);
  EXPECT_TRUE(unit->GetComponent<engine::HealthBar>());
  EXPECT_TRUE(monster->GetComponent<engine::HealthBar>());
}

// Here the fighter is spawned while the scene is still being built, so the registry's own start
// must not empty lists that are already filled. The loss at the end shows the fighter is truly
// registered, because the field is cleared of it as well.
TEST_F(SpawnManagerTest, AFighterSpawnedBeforeTheFirstFrameStaysRegistered) {
  StartBattleScene([](engine::World& w) {
    scenes::BuildBattleController(w);
    scenes::BuildSpawning(w)->Spawn(Kind::Sword, false, 1);
  });
  EXPECT_EQ(Registry().characters.size(), 1u);
  GameManager::instance->BattleBtnClick();
  GameManager::instance->LoseBattle();
  h->Step();
  EXPECT_TRUE(h->world().FindObjectsOfType<CustomizeCraracter>().empty());
}

// The flag tells which side asks: true searches the monsters, false the player's units.
TEST_F(SpawnManagerTest, TheNearestTargetIsOnTheOtherSideAndTheLaterWinsATie) {
  StartSpawning();
  auto place = [](CustomizeCraracter* c, float x, float y) { c->transform().SetPosition({x, y, 0}); };
  engine::GameObject* asker = h->world().CreateObject("Asker");
  // The asker's depth of 5 adds the same amount to every distance, as all the fighters stand at
  // depth 0, so it cannot change who is nearest.
  asker->transform().SetPosition({0, 0, 5});
  // With nobody on the other side the answer is null, which callers have to expect.
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), nullptr);
  EXPECT_EQ(Registry().GetNearestPlayer(false, *asker), nullptr);

  CustomizeCraracter* far = Registry().Spawn(Kind::Slime, true, 1);
  CustomizeCraracter* nearA = Registry().Spawn(Kind::Bat, true, 1);
  CustomizeCraracter* nearB = Registry().Spawn(Kind::Mimic, true, 1);
  CustomizeCraracter* unit = Registry().Spawn(Kind::Sword, false, 1);
  place(far, 6, 0);
  place(nearA, 3, 4);   // 5 away
  place(nearB, -4, 3);  // 5 away, registered later
  place(unit, 100, 100);
  // Both candidates are exactly 5 away in the plane (3-4-5 triangles) and `far` is 6 away.
  // Replacing the best so far on an equal distance is what lets the later one win.
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), nearB->GetHealth());
  EXPECT_EQ(Registry().GetNearestPlayer(false, *asker), unit->GetHealth());  // no range limit
  // A dead monster leaves the query immediately, without a frame in between, and the other one at
  // distance 5 takes its place.
  Kill(*nearB);
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), nearA->GetHealth());
}

// Slot n lies in column n / 5 and row n % 5. Fighter 4 ends the first column, four spaces up, and
// fighter 6 gets column 1, row 1.
TEST_F(SpawnManagerTest, IdleFightersFillColumnsOfFiveFromTheFormationOrigin) {
  StartSpawning();
  std::vector<PlayerState*> states;
  for (int i = 0; i < 7; ++i)
    states.push_back(Registry().Spawn(Kind::Sword, false, 1)->GetPixelCharacter()->playerState.get());
  const float s = scenes::kFormationSpace;
  const engine::Vec2 o{scenes::kFormation.x, scenes::kFormation.y};
  struct Case {
    int fighter;
    engine::Vec2 slot;
  };
  const Case cases[] = {{0, o}, {4, {o.x, o.y + 4 * s}}, {5, {o.x + s, o.y}}, {6, {o.x + s, o.y + s}}};
  // Slots are given out in the order of asking, so everyone asks once in spawn order first.
  // Without this pass fighter 4 would be the second to ask in the loop below and would receive
  // slot 1.
  for (int i = 0; i < 7; ++i) Registry().GetPose(*states[static_cast<std::size_t>(i)]);
  for (const Case& c : cases) {
    // Asking again returns the slot already held instead of taking a new one.
    const engine::Vec2 slot = Registry().GetPose(*states[static_cast<std::size_t>(c.fighter)]);
    EXPECT_FLOAT_EQ(slot.x, c.slot.x) << c.fighter;
    EXPECT_FLOAT_EQ(slot.y, c.slot.y) << c.fighter;
  }
  // A freed slot goes to the next fighter that asks, so no two waiting fighters share one.
  Registry().RemovePosition(*states[0]);
  // Seven slots were held and one was given back. The newcomer must now receive that gap at the
  // origin, not the next slot after fighter 6.
  EXPECT_EQ(Registry().positions.size(), 6u);
  PlayerState* late = Registry().Spawn(Kind::Sword, false, 1)->GetPixelCharacter()->playerState.get();
  const engine::Vec2 slot = Registry().GetPose(*late);
  EXPECT_FLOAT_EQ(slot.x, o.x);
  EXPECT_FLOAT_EQ(slot.y, o.y);
  EXPECT_FLOAT_EQ(Registry().GetPose(*states[5]).x, o.x + s);  // the others keep theirs
}

TEST_F(SpawnManagerTest, AKillPaysCoinsAndExperienceByWaveAndSkillsAndCountsItsMissions) {
  struct Case {
    int wave;
    int skills;  // level of both kill skills
    Kind kind;
    int coins;
    float exp;
    Mission extra;  // the kind's own mission
  };
  const Case cases[] = {{1, 0, Kind::Slime, 10, 2.0f, Mission::kill20Slime},
                        {10, 5, Kind::Spider, 102, 20.4f, Mission::kill20Spider},
                        {3, 0, Kind::Bat, 30, 6.0f, Mission::kill20Bats},
                        {2, 25, Kind::Mimic, 22, 4.4f, Mission::kill20Mimic}};
  for (const Case& c : cases) {
    // StartSpawning can only raise the stored wave, so the case of wave 3 after wave 10 needs an
    // empty store. The skill levels have to start from zero again too.
    FreshPrefs();
    // An enemy count of 100 keeps the single kill from winning the battle, which would set
    // `enemydead` back to 0 before it is checked.
    StartSpawning(c.wave, 100);
    for (int s = 0; s < c.skills; ++s) {
      SaveSerial::Instance->AddSkillLevel(SkillKind::GoldPerKill);
      SaveSerial::Instance->AddSkillLevel(SkillKind::ExPerKill);
    }
    std::vector<float> exps;
    SpawnManager::links().addExp = [&exps](float e) { exps.push_back(e); };
    // Coins and missions are compared as differences from here, so whatever the set-up left in the
    // store does not matter.
    const int coins = Coins();
    const int kills = Count(Mission::kill100Zombies);
    const int own = Count(c.extra);
    Kill(*Registry().Spawn(c.kind, true, 1));
    SCOPED_TRACE(c.wave);
    EXPECT_EQ(Coins() - coins, c.coins);
    ASSERT_EQ(exps.size(), 1u);
    EXPECT_FLOAT_EQ(exps[0], c.exp);
    EXPECT_EQ(Count(Mission::kill100Zombies), kills + 1);
    EXPECT_EQ(Count(c.extra), own + 1);
    EXPECT_EQ(Registry().enemydead, 1);
    EXPECT_TRUE(Registry().enemies.empty());
  }
}

// A zombie has no mission of its own; the slime counter stands for the specific ones that must not
// move.
TEST_F(SpawnManagerTest, AZombieCountsOnlyTheGeneralKillMission) {
  StartSpawning(1, 100);
  const int slimes = Count(Mission::kill20Slime);
  const int kills = Count(Mission::kill100Zombies);
  Kill(*Registry().Spawn(Kind::Zombie, true, 1));
  EXPECT_EQ(Count(Mission::kill100Zombies), kills + 1);
  EXPECT_EQ(Count(Mission::kill20Slime), slimes);
}

// The enemy count is 3 but five monsters are on the field, so the win comes with two monsters and
// a sword unit still alive.
TEST_F(SpawnManagerTest, TheKillThatReachesTheEnemyCountWinsAndTheRestVanishWithoutReward) {
  StartSpawning(1, 3);
  std::vector<CustomizeCraracter*> monsters;
  for (int i = 0; i < 5; ++i) monsters.push_back(Registry().Spawn(Kind::Slime, true, 1));
  Registry().Spawn(Kind::Sword, false, 1);
  Kill(*monsters[0]);
  Kill(*monsters[1]);
  EXPECT_TRUE(ends.empty());
  // Taken just before the deciding kill: a difference of 10 is one wave 1 reward, so the two
  // survivors were removed without being paid for.
  const int coinsBefore = Coins();
  Kill(*monsters[2]);
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(Coins() - coinsBefore, 10);  // the last kill's reward, then no more
  h->Step();
  EXPECT_TRUE(h->world().FindObjectsOfType<CustomizeCraracter>().empty());  // also the fallen
  EXPECT_TRUE(Registry().characters.empty());
  EXPECT_TRUE(Registry().enemies.empty());
  // The win also puts the kill counter and both lane counters back to zero, ready for the next
  // wave.
  EXPECT_EQ(Registry().enemydead, 0);
  EXPECT_EQ(Registry().count1 + Registry().count2, 0);
}

// The archer dies before the loss and is the one death that must still be counted afterwards.
TEST_F(SpawnManagerTest, ALossClearsTheFieldButKeepsThePlayersDeaths) {
  StartSpawning(1, 10);
  Kill(*Registry().Spawn(Kind::Archer, false, 1));
  Registry().Spawn(Kind::Sword, false, 1);
  Registry().Spawn(Kind::Zombie, true, 1);
  // Only the sword is still listed here. Giving it a slot makes the later check for empty
  // positions mean something.
  for (const auto& r : Registry().characters) Registry().GetPose(*r->GetPixelCharacter()->playerState);
  GameManager::instance->LoseBattle();
  h->Step();
  EXPECT_TRUE(h->world().FindObjectsOfType<CustomizeCraracter>().empty());
  EXPECT_TRUE(Registry().positions.empty());
  EXPECT_EQ(Registry().playerdead, 1);
  // Two different kinds were deployed, which leaves no kind marked as the only one; the end of the
  // battle marks them all again.
  for (const auto& [kind, only] : Registry().GetIsOnlyMap()) EXPECT_TRUE(only);
}

// Every kind starts out marked, and deploying one unmarks all the others. A sword leaves only
// Sword, then an archer unmarks Sword while Archer is already unmarked, so none remains.
TEST_F(SpawnManagerTest, TheOnlyOneKindRecordKeepsTheKindThatWasAloneDeployed) {
  struct Case {
    std::vector<Kind> deployed;
    std::vector<Kind> stillOnly;
  };
  const Case cases[] = {{{}, {Kind::Sword, Kind::Archer, Kind::Spear, Kind::Witch, Kind::Gaint, Kind::Slime,
                              Kind::Mimic, Kind::Spider, Kind::Bat, Kind::Zombie}},
                        {{Kind::Archer, Kind::Archer}, {Kind::Archer}},
                        {{Kind::Sword, Kind::Archer}, {}}};
  for (const Case& c : cases) {
    StartSpawning();
    for (Kind k : c.deployed) Registry().Spawn(k, false, 1);
    Registry().Spawn(Kind::Slime, true, 1);    // monsters do not count
    Registry().Spawn(Hero::WhiteGhost, 1, false);  // nor do heroes
    std::vector<Kind> only;
    for (const auto& [kind, isOnly] : Registry().GetIsOnlyMap())
      if (isOnly) only.push_back(kind);
    // Vectors compare in order, so the expected kinds are listed in the order in which the map
    // yields them.
    EXPECT_EQ(only, c.stillOnly);
  }
}

// The enemy count of 1 would make the first kill a win in a wave battle, and wave 4 would pay for
// it. An invade battle does neither and ends when the player's deaths reach the troop count of 2.
TEST_F(SpawnManagerTest, InvadeDefendersCountTheirMissionsButPayNothingAndTheLastOfTheTroopLoses) {
  StartSpawning(4, 1, true);
  SpawnManager::links().troopCount = [] { return 2; };
  const int coins = Coins();
  const int kills = Count(Mission::kill100Zombies);
  Kill(*Registry().Spawn(Kind::Spear, true, 1));
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Count(Mission::kill100Zombies), kills + 1);
  EXPECT_TRUE(ends.empty());  // no wave win in an invade battle
  Kill(*Registry().Spawn(Kind::Sword, false, 1));
  EXPECT_TRUE(ends.empty());
  Kill(*Registry().Spawn(Kind::Sword, false, 1));
  EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST_F(SpawnManagerTest, AbilitiesReachEveryFighterOfTheirSideAndTheHealMakesItsSparkle) {
  StartSpawning();
  CustomizeCraracter* unit = Registry().Spawn(Kind::Sword, false, 1);
  CustomizeCraracter* monster = Registry().Spawn(Kind::Zombie, true, 1);
  // A wound is needed first, or the heal would have nothing to show.
  unit->GetHealth()->Damage(10);
  Registry().increaseAllPlayersHealth();
  EXPECT_FALSE(unit->GetHealth()->IsDamage());
  EXPECT_TRUE(unit->gameObject().Find("HealParticle"));
  Registry().increaseAllPlayersDamage();
  Registry().decreseAllZombileSpeed();
  // The level 1 sword strikes for 6 and the buff doubles it. Going back to normal restores the 6
  // rather than some share of the raised value.
  EXPECT_EQ(unit->GetPixelCharacter()->GetDamage(), 12);
  EXPECT_EQ(monster->GetPixelCharacter()->GetDamage(), 6);  // the players' buff leaves monsters alone
  EXPECT_FLOAT_EQ(monster->GetPixelCharacter()->monsterFlyingController->speedMax, 0.5f * monster->GetPixelCharacter()->monsterFlyingController->initMaxSpeed);
  Registry().setNormalAllPlayersDamage();
  EXPECT_EQ(unit->GetPixelCharacter()->GetDamage(), 6);
}

// Spawn calls the link for each newcomer together with its side. The sword leaves Spawn with its 6
// already doubled to 12, while the level 0 zombie keeps its plain 5.
TEST_F(SpawnManagerTest, ANewcomerIsHandedToTheRunningAbilitiesOfItsSide) {
  StartSpawning();
  SpawnManager::links().addAbility = [](CustomizeCraracter& ch, bool isPlayer) {
    if (isPlayer) ch.GetPixelCharacter()->inCreaseDamage();
  };
  EXPECT_EQ(Registry().Spawn(Kind::Sword, false, 1)->GetPixelCharacter()->GetDamage(), 12);
  EXPECT_EQ(Registry().Spawn(Kind::Zombie, true, 0)->GetPixelCharacter()->GetDamage(), 5);
}

}  // namespace
