#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/BackendAuth.h"
#include "platform/RealtimeDatabaseClient.h"
#include "platform/ServicesAuth.h"
#include "social/CacheManeger.h"
#include "social/SamplePlayerProfileService.h"
#include "social/SocialFixture.h"

// Failures name the profile's members.
void PrintTo(const User& user, std::ostream* out) { *out << user.ToJson(); }

namespace {

using wgtest::SocialFixture;

TEST(User, IsStoredAsCompactJsonWithItsMembersInTheFieldOrder) {
  User user("p1", "Ann #0042", "fb9");
  EXPECT_EQ(user.ToJson(), R"({"firebaseId":"fb9","name":"Ann #0042","playerId":"p1"})");
  EXPECT_EQ(User::FromJson(R"({"playerId":"p1","name":"Ann #0042","firebaseId":"fb9"})"), user);
  EXPECT_EQ(User::FromJson("null"), std::nullopt);
  EXPECT_THROW(User::FromJson("[1]"), std::runtime_error);
}

// The player signed in to both the game services and the backend, with the profile cache.
class Profiles : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    ASSERT_TRUE(SocialServices::Auth()->Initialize());
    ASSERT_TRUE(SocialServices::Auth()->SignInAnonymously().ok);
    ASSERT_TRUE(SocialServices::Backend()->SignInAnonymously().ok);
    me = SocialServices::Auth()->PlayerId();
    profiles = std::make_unique<SamplePlayerProfileService>();
    harness.LoadScene([](engine::World& w) { w.CreateObject("CacheManeger")->AddComponent<CacheManeger>(); });
  }
  std::optional<User> Lookup(std::optional<std::string> id) {
    engine::Task<std::optional<User>> task = profiles->GetUserAsync(std::move(id));
    return Await(task);
  }
  std::string Stored(const std::string& id) { return *SocialServices::Database()->GetRawJsonValue("users/" + id); }

  std::string me;
  std::unique_ptr<SamplePlayerProfileService> profiles;  // on the fixture's server
};

TEST_F(Profiles, LookupsCacheWhatTheyFindAndNothingElse) {
  // No id: an empty profile at once, nothing cached.
  EXPECT_EQ(Lookup(""), User());
  EXPECT_EQ(Lookup(std::nullopt), User());
  // No record yet: none, and not cached, so the next lookup reads again.
  EXPECT_EQ(Lookup(me), std::nullopt);
  EXPECT_EQ(CacheManeger::Instance->size(), 0u);

  // A write leaves the cache alone: the lookup after it reads the database.
  profiles->createUser(User(me, "Ann", "fb"));
  ASSERT_TRUE(harness.StepUntilReal([&] { return Stored(me) != "null"; }));
  EXPECT_EQ(Stored(me), R"({"firebaseId":"fb","name":"Ann","playerId":")" + me + "\"}");
  EXPECT_EQ(Lookup(me), User(me, "Ann", "fb"));

  // Once cached, a change in the database is not seen again in this run.
  ASSERT_TRUE(SocialServices::Database()->SetRawJsonValue("users/" + me, User(me, "Bob", "fb").ToJson()).ok);
  EXPECT_EQ(Lookup(me), User(me, "Ann", "fb"));
  CacheManeger::Instance->setUser(User(me, "Cy", "fb"));
  EXPECT_EQ(CacheManeger::Instance->getUser(me), User(me, "Ann", "fb"));
}

TEST_F(Profiles, ARecordOfOnlySpacesIsNotWritten) {
  profiles->createUser(User("   ", "Ann", "fb"));
  harness.Step(5);
  EXPECT_EQ(Stored("   "), "null");
}

TEST_F(Profiles, AWriteToAnotherPlayersProfileIsRefusedByTheGameAndByTheServer) {
  wgtest::TempFolder otherFolder;
  auto otherConnection = Connect();
  platform::BackendAuth other(otherConnection, otherFolder.path());
  ASSERT_TRUE(other.SignInAnonymously().ok);
  platform::ServicesAuth otherPlayer(Connect(), otherFolder.path());
  ASSERT_TRUE(otherPlayer.Initialize());
  ASSERT_TRUE(otherPlayer.SignInAnonymously().ok);
  const std::string them = otherPlayer.PlayerId();
  const std::string theirs = User(them, "Eve", "fb2").ToJson();
  ASSERT_TRUE(platform::RealtimeDatabaseClient(*otherConnection).SetRawJsonValue("users/" + them, theirs).ok);

  // The game does not send it.
  profiles->createUser(User(them, "Mallory", "fb"));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "refused to write the profile of player " + them));
  harness.Step(5);
  EXPECT_EQ(Stored(them), theirs);

  // And the server refuses it when sent anyway.
  platform::ServicesResult sent = SocialServices::Database()->SetRawJsonValue("users/" + them, User(them, "Mallory", "fb").ToJson());
  EXPECT_FALSE(sent.ok);
  EXPECT_EQ(sent.status, 403);
  EXPECT_EQ(Stored(them), theirs);
}

}  // namespace
