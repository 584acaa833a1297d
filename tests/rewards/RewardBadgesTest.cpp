// The badges of the reward menu: the menu button's is lit while the login reward is unclaimed
// or a mission row is ready to claim; each tab's follows its own rewards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "rewards/RewardNotificationIconManager.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;

// The manager is tested with plain named objects in place of the real badges and mission rows, as
// it only has to switch the former and keep a list of the latter.
class RewardBadgesTest : public ::testing::Test {
 protected:
  RewardBadgesTest() {
    h.LoadScene([this](engine::World& w) {
      badges = w.CreateObject("Badges")->AddComponent<RewardNotificationIconManager>();
      badges->rewardMainMenu = w.CreateObject("Main badge");
      badges->dailyReward = w.CreateObject("Reward badge");
      badges->dailyEvent = w.CreateObject("Missions badge");
      // The badges start dark, so a lit one later has to come from a call to the manager.
      for (const auto& b : {badges->rewardMainMenu, badges->dailyReward, badges->dailyEvent}) b->SetActive(false);
      rows = {w.CreateObject("Row 1"), w.CreateObject("Row 2")};
    });
  }
  // Main, reward tab, missions tab: "1" lit, "0" out.
  std::string Lit() const {
    // The digits follow the order of the list below: "101" means the main badge and the missions
    // tab are lit while the reward tab is out.
    std::string lit;
    for (const auto& b : {badges->rewardMainMenu, badges->dailyReward, badges->dailyEvent})
      lit += b->activeSelf() ? '1' : '0';
    return lit;
  }

  // The world in this harness holds the objects that badges and rows point to; the fixture's
  // pointers do not own them.
  wgtest::Harness h;
  RewardNotificationIconManager* badges = nullptr;
  std::vector<GameObject*> rows;  // two mission rows
};

TEST_F(RewardBadgesTest, TheMenuBadgeStaysLitWhileEitherKindOfRewardWaits) {
  struct Step {
    const char* what;
    std::function<void(RewardNotificationIconManager&, std::vector<GameObject*>&)> act;
    const char* lit;          // main, reward tab, missions tab
    std::size_t ready;        // rows held ready
  };
  // The steps run on one manager and each builds on the state the last one left, so their order
  // matters. Reporting row 0 twice keeps the count at 1, so a single removal is enough to take it
  // off. With both rows in, claiming row 0 leaves 1 and the missions tab lit; claiming row 1
  // leaves 0 and only the login reward's badges.
  const Step steps[] = {
      {"the login reward is unclaimed", [](auto& b, auto&) { b.AddReward(); }, "110", 0},
      {"a row is ready", [](auto& b, auto& r) { b.AddEvent(r[0]); }, "111", 1},
      {"the same row again", [](auto& b, auto& r) { b.AddEvent(r[0]); }, "111", 1},
      {"a second row", [](auto& b, auto& r) { b.AddEvent(r[1]); }, "111", 2},
      {"one row claimed", [](auto& b, auto& r) { b.RemoveEvent(r[0]); }, "111", 1},
      {"the last row claimed, the login reward not", [](auto& b, auto& r) { b.RemoveEvent(r[1]); }, "110", 0},
      {"a row ready again", [](auto& b, auto& r) { b.AddEvent(r[1]); }, "111", 1},
      {"the login reward claimed", [](auto& b, auto&) { b.RemoveReward(); }, "101", 1},
      {"the last row claimed as well", [](auto& b, auto& r) { b.RemoveEvent(r[1]); }, "000", 0},
      {"a row never reported taken off", [](auto& b, auto& r) { b.RemoveEvent(r[0]); }, "000", 0},
  };
  for (const Step& s : steps) {
    s.act(*badges, rows);
    EXPECT_EQ(Lit(), s.lit) << s.what;
    // The count is checked next to the badges because "111" looks the same with one ready row or
    // two.
    EXPECT_EQ(badges->ReadyEvents().size(), s.ready) << s.what;
  }
}

// The manager holds on to objects that can be destroyed before it is, so later calls must cope
// with a missing row and a missing badge.
TEST_F(RewardBadgesTest, BadgesAndRowsGoneWithTheirSceneArePassedOver) {
  badges->AddEvent(rows[0]);
  h.world().Destroy(rows[0]);
  h.world().Destroy(badges->dailyEvent.get());
  // The step lets the destruction finish before the list is read. From here on rows[0] is a stale
  // pointer and must not be used.
  h.Step();
  EXPECT_TRUE(badges->ReadyEvents().empty());
  badges->AddReward();
  // This row was never reported ready, and the missions badge is gone too; the call must still
  // leave the login reward's two badges lit.
  badges->RemoveEvent(rows[1]);
  EXPECT_TRUE(badges->rewardMainMenu->activeSelf());
  EXPECT_TRUE(badges->dailyReward->activeSelf());
}

}  // namespace
