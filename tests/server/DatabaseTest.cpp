/*
 * Runs raw JSON reads and writes against a server started for each test, and checks the values
 * that come back as well as the status of refused calls. Each test signs a player in first and
 * writes below "users/" plus that player's id, the place the server lets that player change.
 * Answers are parsed before they are compared, so key order and spacing in the text do not matter.
 */
#include <gtest/gtest.h>

#include "platform/BackendAuth.h"
#include "platform/RealtimeDatabaseClient.h"
#include "server/ServerFixture.h"

namespace {

using platform::RealtimeDatabaseClient;
using platform::ServicesResult;
using wgtest::ServerFixture;
using wgtest::TempFolder;

class Database : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
  }
};

// A failed read records a failure and returns the string "failed", which cannot pass for the JSON
// null that an absent path gives.
nlohmann::json Read(RealtimeDatabaseClient& db, const std::string& path) {
  ServicesResult result;
  auto raw = db.GetRawJsonValue(path, &result);
  EXPECT_TRUE(raw) << result.error;
  return raw ? nlohmann::json::parse(*raw) : nlohmann::json("failed");
}

TEST_F(Database, APlayerWritesTheirOwnRecordAndAnyoneSignedInReadsIt) {
  TempFolder other;
  auto me = SignedIn(playerFolder);
  platform::BackendAuth backend(Connect(), playerFolder.path());
  ASSERT_TRUE(backend.SignInAnonymously().ok);
  RealtimeDatabaseClient mine(backend.connection());
  const std::string path = "users/" + me->PlayerId();
  nlohmann::json record{{"firebaseId", backend.CurrentUserId()}, {"playerId", me->PlayerId()}, {"name", "Ann#0001"}};
  ASSERT_TRUE(mine.SetRawJsonValue(path, record.dump()).ok);
  auto them = SignedIn(other);
  RealtimeDatabaseClient theirs(them->connection());
  EXPECT_EQ(Read(theirs, path), record);
  EXPECT_EQ(Read(theirs, path + "/name"), "Ann#0001");
  // Only one child is expected although two players signed in: signing in alone writes no record.
  EXPECT_EQ(Read(theirs, "users"), nlohmann::json({{me->PlayerId(), record}}));
  EXPECT_EQ(Read(theirs, "users/nobody"), nullptr);

  ServicesResult refused = theirs.SetRawJsonValue(path + "/name", "\"Mallory\"");
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(theirs.SetRawJsonValue("other/" + them->PlayerId(), "1").status, 403);
  EXPECT_EQ(theirs.SetRawJsonValue("users", "{}").status, 403);
  EXPECT_EQ(Read(theirs, path), record);
}

TEST_F(Database, AWriteReplacesTheWholeValueAtItsPathAndNullRemovesIt) {
  auto me = SignedIn(playerFolder);
  RealtimeDatabaseClient db(me->connection());
  const std::string path = "users/" + me->PlayerId();
  ASSERT_TRUE(db.SetRawJsonValue(path, R"({"a": {"b": 1, "c": [1, 2]}, "d": "x"})").ok);
  // "a" loses both "b" and "c" because a write does not merge; its sibling "d" lies outside the
  // written path and stays.
  ASSERT_TRUE(db.SetRawJsonValue(path + "/a", R"({"e": true})").ok);
  EXPECT_EQ(Read(db, path), nlohmann::json::parse(R"({"a": {"e": true}, "d": "x"})"));
  ASSERT_TRUE(db.SetRawJsonValue(path + "/d/deeper", "2").ok);  // a value becomes an object
  EXPECT_EQ(Read(db, path + "/d"), nlohmann::json::parse(R"({"deeper": 2})"));
  ASSERT_TRUE(db.SetRawJsonValue(path, "7").ok);  // an object becomes a value
  EXPECT_EQ(Read(db, path), 7);
  ASSERT_TRUE(db.SetRawJsonValue(path, "null").ok);
  EXPECT_EQ(Read(db, path), nullptr);
}

TEST_F(Database, RefusesPathsAndKeysOutsideTheRules) {
  auto me = SignedIn(playerFolder);
  RealtimeDatabaseClient db(me->connection());
  const std::string own = "users/" + me->PlayerId();
  // Every path starts at the player's own record, so the expected 400 comes from the path's form
  // and not from a missing right, which would give 403.
  for (const std::string& path : {own + "/a.b", own + "//x", own + "/$x", own + "/x[0]", own + "/", own + "/a#b"}) {
    EXPECT_EQ(db.SetRawJsonValue(path, "1").status, 400) << path;
    ServicesResult result;
    EXPECT_FALSE(db.GetRawJsonValue(path, &result)) << path;
    EXPECT_EQ(result.status, 400) << path;
  }
  EXPECT_EQ(db.SetRawJsonValue(own, R"({"ok": 1, "bad.key": 2})").status, 400);
  EXPECT_EQ(Read(db, own), nullptr);  // nothing of a refused value is kept
  EXPECT_EQ(db.SetRawJsonValue(own, "not json").code, "bad_request");
}

}  // namespace
