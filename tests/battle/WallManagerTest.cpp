// The player's wall: its maximum health and segment tiers by level, the refills at the battle's
// start and end, its fall deciding the battle, and the level sync of a networked battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/WaveFixture.h"
#include "engine/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace wgtest {
namespace {

// Exercises the wall inside a wave battle that OpenWave prepares at a chosen wall level. The saved
// level decides maximum health and segment tiers through init(), which runs again on an upgrade
// and at the battle's end, so most checks change the store or raise a battle event and then read
// the wall without stepping a frame. Damage goes to the wall's Health, whose fall leads back to
// the battle's result. The network is replaced by links, set before the call that uses them.
class WallManagerTest : public WaveTest {
 protected:
  /// The tier each segment of `wall` shows, in sibling order.
  static std::string Tiers(const WallManager& wall) {
    std::string tiers;
    for (engine::GameObject* child : wall.gameObject().children())
      if (auto* sprite = child->GetComponent<engine::SpriteRenderer>())
        for (int t = 0; t < art::kWallTiers; ++t)
          if (sprite->sprite == art::WallSheet(t)) tiers += std::to_string(t);
    return tiers;
  }
  /// A wall of five segments beside the player's, laid out by the saved level.
  static WallManager& FiveSegmentWall() {
    engine::World& w = *engine::World::Current();
    engine::GameObject* root = w.CreateObject("FiveSegments");
    for (int i = 0; i < 5; ++i) w.CreateObject("Segment", root)->AddComponent<engine::SpriteRenderer>();
    auto* wall = root->AddComponent<WallManager>();
    for (int t = 0; t < art::kWallTiers; ++t) wall->wallImages.push_back(art::WallSheet(t));
    // Images and segments have to be there before the layout runs, since it hands the one to the
    // other.
    wall->init();
    return *wall;
  }
};

// The root is truncated before it is multiplied: level 2 has √8 = 2.83, cut to 2, hence 600, and
// level 5 has √125 = 11.18, cut to 11, hence 1500. The single segment gains a tier per level and
// stays at tier 2 from level 3 on.
TEST_F(WallManagerTest, TheWallLevelSetsTheMaximumHealthAndItsLook) {
  struct Case {
    int level;
    float maximum;  // 400 + 100 × the square root of the level cubed, truncated
    int tier;       // the one segment of the player's wall
  };
  for (const Case& c : {Case{1, 500, 0}, Case{2, 600, 1}, Case{3, 900, 2}, Case{5, 1500, 2}, Case{10, 3500, 2},
                        Case{25, 12900, 2}, Case{100, 100400, 2}}) {
    SCOPED_TRACE(c.level);
    FreshPrefs();
    OpenWave(1, c.level);
    EXPECT_EQ(Wall().level, c.level);
    EXPECT_FLOAT_EQ(WallHealth().MaxHealthAmount, c.maximum);
    EXPECT_FLOAT_EQ(WallHealth().GetHealthAmount(), c.maximum);
    EXPECT_EQ(Wall().GetComponent<engine::SpriteRenderer>()->sprite, art::WallSheet(c.tier));
  }
}

// The cube of 1290 is 2,146,689,000 and still fits a signed 32-bit integer; that of 1291 is
// 2,151,685,171 and does not. The maximum itself stays small, so only the step in between needs
// the wider range.
TEST_F(WallManagerTest, VeryHighLevelsKeepGrowingWhereTheCubeLeavesThirtyTwoBits) {
  struct Case {
    int level;
    int maximum;
  };
  OpenWave();
  for (const Case& c : {Case{1290, 400 + 100 * 46332}, Case{1291, 400 + 100 * 46386}, Case{2000, 400 + 100 * 89442}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Wall().MaxHealth(c.level), c.maximum);
  }
}

// Level L means L - 1 single raises, dealt from the first segment on. Level 7 has six: five bring
// each segment to tier 1 and the sixth lifts the first to 2. After ten raises everything is at the
// top tier, so level 12 looks like level 11.
TEST_F(WallManagerTest, EachLevelRaisesOneMoreSegmentByOneTier) {
  struct Case {
    int level;
    const char* tiers;
  };
  OpenWave();
  WallManager& wall = FiveSegmentWall();
  // Mirrors the saved level, which can only be raised, so the cases must be in ascending order.
  int level = 1;
  for (const Case& c : {Case{1, "00000"}, Case{2, "10000"}, Case{5, "11110"}, Case{6, "11111"}, Case{7, "21111"},
                        Case{11, "22222"}, Case{12, "22222"}}) {
    SCOPED_TRACE(c.level);
    while (level < c.level) {
      SaveSerial::Instance->AddWallLevel();  // an upgrade redraws the wall at once
      ++level;
    }
    EXPECT_EQ(Tiers(wall), c.tiers);
  }
}

TEST_F(WallManagerTest, TheWallIsFullAgainAtTheBattlesStartAndEnd) {
  // Level 3 gives 400 + 100 × 5 = 900, with √27 cut to 5.
  GameManager& gm = OpenWave(1, 3);
  WallHealth().Damage(100);
  EXPECT_TRUE(Wall().isDamageWall());
  gm.BattleBtnClick();
  EXPECT_FALSE(Wall().isDamageWall());
  EXPECT_FLOAT_EQ(WallHealth().GetHealthAmount(), 900);

  WallHealth().Damage(100);
  EXPECT_TRUE(Wall().isDamageWall());
  WallHealth().Damage(-100);  // a heal back to the maximum
  EXPECT_FALSE(Wall().isDamageWall());

  WallHealth().Damage(300);
  gm.LoseBattle();
  EXPECT_FALSE(Wall().isDamageWall());
  EXPECT_FLOAT_EQ(WallHealth().GetHealthAmount(), 900);

  // An upgrade between battles refills it too, at the new maximum.
  WallHealth().Damage(300);
  SaveSerial::Instance->AddWallLevel();
  // Level 4 now: √64 is 8, so 400 + 800.
  EXPECT_FLOAT_EQ(WallHealth().GetHealthAmount(), 1200);
}

// The wall is created before any store exists and is switched off while it waits. The store's
// arrival and an upgrade must both pass it by, or it would be laid out while off.
TEST_F(WallManagerTest, AWallSwitchedOffWhileItWaitsForTheStoreHearsNoUpgradeUntilItIsOnAgain) {
  h = std::make_unique<Harness>();
  WallManager* wall = nullptr;
  h->LoadScene([&wall](engine::World& w) { wall = w.CreateObject("Wall")->AddComponent<WallManager>(); });
  h->Step();
  const int unlaid = wall->level;
  wall->SetEnabled(false);
  h->world().CreateObject("SaveSerial")->AddComponent<SaveSerial>();
  h->Step(2);
  SaveSerial::Instance->AddWallLevel();
  EXPECT_EQ(wall->level, unlaid) << "switched off, the wall is neither laid out nor upgraded";

  wall->SetEnabled(true);
  // No frame passes after switching on, so the layout happens inside SetEnabled. The stored level
  // is already 2, and the upgrade made meanwhile is not lost.
  EXPECT_EQ(wall->level, 2) << "on again, it lays itself out from the saved level";
  SaveSerial::Instance->AddWallLevel();
  // One upgrade raises the level by one, which shows that the wall is listening to the store
  // again.
  EXPECT_EQ(wall->level, 3);
}

TEST_F(WallManagerTest, AFallenWallGetsOneSecondChanceThenLosesTheBattle) {
  // Frames of a tenth of a second let the 200 steps below cover 20 seconds and the wait for the
  // revival take about 52 steps.
  GameManager& gm = OpenWave(1, 3, 0.1f);
  gm.BattleBtnClick();
  // A monster on the field proves that the wave is under way before the wall falls.
  ASSERT_TRUE(h->StepUntil([] { return Monsters() > 0; }, 200));

  WallHealth().Damage(1e6f);
  EXPECT_TRUE(WallHealth().isDead);
  EXPECT_TRUE(ends.empty()) << "the first fall offers the second chance";
  // Nobody presses anything during this wait; the wall comes back by itself within these 5.2
  // seconds.
  h->StepSeconds(5.2);
  EXPECT_FALSE(WallHealth().isDead);
  EXPECT_FLOAT_EQ(WallHealth().GetHealthAmount(), 900) << "the wall stands again at its level's maximum";
  EXPECT_TRUE(Waves().spawnRoutine.IsRunning()) << "the wave goes on";

  WallHealth().Damage(1e6f);
  // The chance is used up, so the second fall ends the battle at once and stops the spawning.
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_FALSE(Waves().spawnRoutine.IsRunning());
  EXPECT_FLOAT_EQ(WallHealth().GetHealthAmount(), 900) << "laid out again for the next battle";
  h->Step();
  EXPECT_EQ(Monsters(), 0u);
}

// A device sends only for the wall it owns: the host for a wall not marked `isOther`, the client
// for one that is. The host addresses the client, the client the host, and in the other two cases
// nothing is sent.
TEST_F(WallManagerTest, ANetworkedBattleUsesTheOwnersLevelsWithTheLinearMaximum) {
  struct Sent {
    bool toHost;
    int level;
  };
  struct Case {
    const char* name;
    bool host;
    bool isOther;
    std::vector<Sent> sent;  // what this device sends at the battle's start
  };
  for (const Case& c : {Case{"host, own wall", true, false, {{false, 4}}},
                        Case{"host, client's wall", true, true, {}},
                        Case{"client, own wall", false, true, {{true, 4}}},
                        Case{"client, host's wall", false, false, {}}}) {
    SCOPED_TRACE(c.name);
    FreshPrefs();
    GameManager& gm = OpenWave(1, 4);
    gm.isMul = true;
    Wall().isOther = c.isOther;
    std::vector<Sent> sent;
    WallManager::links().isHost = [&c] { return c.host; };
    WallManager::links().sendInitServerRpc = [&sent](WallManager&, int l) { sent.push_back({true, l}); };
    WallManager::links().sendInitClientRpc = [&sent](WallManager&, int l) { sent.push_back({false, l}); };
    // The start button triggers the sending, so the network flag, the wall's owner and the links
    // must all be set before it.
    gm.BattleBtnClick();
    ASSERT_EQ(sent.size(), c.sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].toHost, c.sent[i].toHost);
      EXPECT_EQ(sent[i].level, c.sent[i].level);
    }
  }

  // The level that arrives from the host: the same level, a smaller maximum than the wave battle's.
  engine::LogCapture::Clear();
  Wall().initClientRpc(10);
  EXPECT_TRUE(engine::LogCapture::Contains("health set 10"));
  EXPECT_EQ(Wall().level, 10);
  // The linear rule gives 1400 at level 10, against 3500 from MaxHealth, where √1000 is cut to 31.
  EXPECT_FLOAT_EQ(WallHealth().MaxHealthAmount, 400 + 10 * 100);
  EXPECT_EQ(Wall().MaxHealth(10), 3500);
  // The battle's end lays every wall out from the local saved level again.
  GameManager::instance->BattleEnd.Raise(nullptr, true);
  // The received level was never saved, so the stored 4 returns together with the steeper rule's
  // 1200.
  EXPECT_EQ(Wall().level, 4);
  EXPECT_FLOAT_EQ(WallHealth().MaxHealthAmount, 1200);
}

// Id 0 is the host itself in these lists and must be skipped wherever it stands; the wall goes to
// the other id. Nothing is handed over when the host is alone, when the wall is its own, or when
// this device is the client.
TEST_F(WallManagerTest, OnlyTheHostHandsTheClientsWallToTheClient) {
  struct Case {
    const char* name;
    bool host;
    bool isOther;
    std::vector<unsigned long long> clients;
    std::vector<unsigned long long> handedTo;
  };
  for (const Case& c : {Case{"host first in the list", true, true, {0, 7}, {7}},
                        Case{"host later in the list", true, true, {7, 0}, {7}},
                        Case{"no client yet", true, true, {0}, {}},
                        Case{"host's own wall", true, false, {0, 7}, {}},
                        Case{"on the client", false, true, {0, 7}, {}}}) {
    SCOPED_TRACE(c.name);
    OpenWave();
    Wall().isOther = c.isOther;
    std::vector<unsigned long long> handedTo;
    WallManager::links().isHost = [&c] { return c.host; };
    WallManager::links().connectedClients = [&c] { return c.clients; };
    WallManager::links().changeOwnership = [&handedTo](WallManager&, unsigned long long id) { handedTo.push_back(id); };
    Wall().SetOwnership();
    EXPECT_EQ(handedTo, c.handedTo);
  }
}

}  // namespace
}  // namespace wgtest
