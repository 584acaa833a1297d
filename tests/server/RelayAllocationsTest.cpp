/*
 * Checks the bookkeeping of relay allocations with no sockets involved. The tests create
 * allocations, add members with the join code from the creator's grant, and then ask about keys,
 * binding and release by allocation id and member id. Time comes from the fixture's clock, which
 * moves only when a test adds to it, so expiry can be checked to the second.
 */
#include <set>

#include <gtest/gtest.h>

#include "server/relay/RelayAllocations.h"

namespace services {
namespace {

using namespace std::chrono_literals;

struct RelayAllocationsTest : ::testing::Test {
  std::chrono::steady_clock::time_point now{};
  RelayAllocations allocations{[this] { return now; }};
};

TEST_F(RelayAllocationsTest, JoinCodesAreShortUnambiguousAndDistinct) {
  std::set<std::string> codes;
  for (int i = 0; i < 200; ++i) {
    const auto grant = allocations.Create("p" + std::to_string(i), 1).grant;
    ASSERT_TRUE(grant);
    ASSERT_EQ(grant->joinCode.size(), RelayAllocations::kCodeLength);
    for (char c : grant->joinCode) EXPECT_NE(RelayAllocations::kCodeAlphabet.find(c), std::string::npos) << c;
    codes.insert(grant->joinCode);
  }
  // The set drops duplicates, so 200 entries mean that no two of the 200 codes were equal.
  EXPECT_EQ(codes.size(), 200u);
}

TEST_F(RelayAllocationsTest, JoiningByCodeGivesANewMemberWithItsOwnKey) {
  const auto host = allocations.Create("host", 1).grant;
  std::string lower = host->joinCode;
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const auto guest = allocations.Join("guest", lower).grant;
  ASSERT_TRUE(guest);
  EXPECT_EQ(guest->allocationId, host->allocationId);
  EXPECT_EQ(host->memberId, 1u);
  EXPECT_EQ(guest->memberId, 2u);
  EXPECT_EQ(guest->hostMemberId, 1u);
  EXPECT_NE(guest->key, host->key);
  EXPECT_EQ(allocations.MemberKey(host->allocationId, 2), guest->key);
  // Create was given 1, which admits one guest besides the creator; the second guest finds no
  // place.
  EXPECT_EQ(allocations.Join("third", host->joinCode).refusal, RelayRefusal::Full);
}

TEST_F(RelayAllocationsTest, AJoinWithAnUnknownCodeIsRefused) {
  const auto host = allocations.Create("host", 1).grant;
  for (const std::string code : {"", "ZZZZZZ", "ABC", "not a code at all"}) {
    // The host's code could by chance equal one of these strings, which would then not be unknown.
    if (code == host->joinCode) continue;
    EXPECT_EQ(allocations.Join("guest", code).refusal, RelayRefusal::UnknownCode) << code;
  }
  EXPECT_EQ(allocations.Create("host", 0).refusal, RelayRefusal::Invalid);
  EXPECT_EQ(allocations.Create("host", 101).refusal, RelayRefusal::Invalid);
}

TEST_F(RelayAllocationsTest, AMemberBindsOnceAndTheCreatorsLeavingEndsTheAllocation) {
  const auto host = allocations.Create("host", 2).grant;
  const auto guest = allocations.Join("guest", host->joinCode).grant;
  EXPECT_TRUE(allocations.Bind(host->allocationId, 1));
  EXPECT_FALSE(allocations.Bind(host->allocationId, 1));
  EXPECT_FALSE(allocations.Bind(host->allocationId, 9));
  // Release tells whether the allocation ended, not whether the member went: it gives false for
  // the guest, whose key is nevertheless gone afterwards, and true for the creator.
  EXPECT_FALSE(allocations.Release(host->allocationId, guest->memberId));
  EXPECT_FALSE(allocations.MemberKey(host->allocationId, guest->memberId));
  EXPECT_TRUE(allocations.Join("again", host->joinCode).ok());
  EXPECT_TRUE(allocations.Release(host->allocationId, 1));
  EXPECT_EQ(allocations.Join("late", host->joinCode).refusal, RelayRefusal::UnknownCode);
}

TEST_F(RelayAllocationsTest, AnAllocationWhoseCreatorNeverConnectsIsGoneAfterAMinute) {
  const auto idle = allocations.Create("idle", 1).grant;
  const auto live = allocations.Create("live", 1).grant;
  ASSERT_TRUE(allocations.Bind(live->allocationId, 1));
  // After 59 seconds the unbound allocation still answers; at exactly 60 it is gone. The other one
  // was created at the same moment, but its creator has bound, so it stays.
  now += 59s;
  EXPECT_TRUE(allocations.MemberKey(idle->allocationId, 1));
  now += 1s;
  EXPECT_EQ(allocations.Join("guest", idle->joinCode).refusal, RelayRefusal::UnknownCode);
  EXPECT_TRUE(allocations.Join("guest", live->joinCode).ok());
}

}  // namespace
}  // namespace services
