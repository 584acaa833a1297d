#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/SqlitePreferences.h"

using platform::SqlitePreferences;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    path = std::filesystem::temp_directory_path() / ("wallguard-prefs-" + std::to_string(::getpid()) + ".db");
    Remove();
  }
  ~PreferencesTest() override { Remove(); }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
  }
  std::filesystem::path path;  // the database of the test
};

TEST_F(PreferencesTest, ServesWritesAtOnceAndKeepsThemAcrossOpenings) {
  const std::string hostile = "x'); DROP TABLE prefs; --";
  {
    SqlitePreferences prefs(path.string());
    EXPECT_FALSE(prefs.HasKey("music"));
    EXPECT_EQ(prefs.GetInt("music", 1), 1);
    prefs.SetInt("music", 0);
    prefs.SetString("save", "abc");
    prefs.SetString(hostile, hostile);
    prefs.SetInt("sound", 5);
    prefs.SetInt("sound", 7);  // the later value wins
    EXPECT_EQ(prefs.GetInt("music", 1), 0);
    EXPECT_EQ(prefs.GetString("save"), "abc");
    EXPECT_EQ(prefs.GetString("music", "none"), "none");  // an integer is not a string
  }
  SqlitePreferences again(path.string());
  EXPECT_EQ(again.GetInt("music", 1), 0);
  EXPECT_EQ(again.GetInt("sound"), 7);
  EXPECT_EQ(again.GetString("save"), "abc");
  EXPECT_EQ(again.GetString(hostile), hostile);
  again.SetString("music", "on");  // the other type replaces the value
  EXPECT_EQ(again.GetInt("music", -1), -1);
}

TEST_F(PreferencesTest, CommitsInWalModeWhereAnotherConnectionSeesIt) {
  SqlitePreferences prefs(path.string());
  prefs.SetString("save", "record");
  prefs.Flush();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, &sqlite3_close);
  auto scalar = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  };
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalar("SELECT value FROM prefs WHERE key = 'save'"), "record");
}

TEST_F(PreferencesTest, RefusesAFileThatIsNotADatabase) {
  { std::FILE* f = std::fopen(path.string().c_str(), "wb"); std::fputs("this is not SQLite, not at all, no", f); std::fclose(f); }
  EXPECT_THROW(SqlitePreferences prefs(path.string()), std::runtime_error);
}

}  // namespace
