/*
 * Checks the stored progress from outside the store's own code: through the start scene, through
 * SQLite and the openssl tool, and through a second process that is killed while it writes.
 * ProgressWriter spawns that process and follows its reports over a pipe. Only one running copy
 * may hold the database, so a test gives up its own preferences before starting a writer and opens
 * them again after the kill.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "core/ProgressFixture.h"
#include "core/WorldTime.h"
#include "platform/PreferencesOpenError.h"
#include "scenes/Scenes.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the tool
// inherits this process's environment.
extern char** environ;

namespace {

using wgtest::ProgressTest;

class StoredRecordTest : public ProgressTest {};

// Gives two digits per byte, so "A" becomes 41, the form openssl expects for its -K option. Going
// through unsigned char keeps bytes above 7f from turning negative.
std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += fmt::format("{:02x}", c);
  return out;
}

// The value under `key`, read straight from the database file.
std::string ReadFromDatabase(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
  std::string value;
  // The text belongs to the statement, so it is copied before the statement is finalized. Without
  // a matching row the result stays empty.
  if (sqlite3_step(st) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

TEST_F(StoredRecordTest, TheStartSceneCreatesTheStoreFirstAndANewPlayersRecord) {
  // Builds the harness directly instead of calling StartStore, so the store found below can only
  // have come from the scene.
  h = std::make_unique<wgtest::Harness>();
  scenes::RegisterAll(h->world());
  h->world().scenes().LoadSceneNow(scenes::kStart);
  auto roots = h->world().Roots();
  ASSERT_GE(roots.size(), 2u);
  EXPECT_NE(roots[0]->GetComponent<SaveSerial>(), nullptr) << "the progress store comes first";
  EXPECT_NE(h->world().FindObjectOfType<WorldTime>(), nullptr);
  EXPECT_EQ(Stored().coin, 455);
}

TEST_F(StoredRecordTest, AStoredRecordDecryptsWithAStandardAesToolToTheXmlDocument) {
  StartStore().AddCoin(45);
  // The next read uses a connection of its own to the file, so pending changes have to be written
  // out first.
  prefs->Flush();
  std::string stored = ReadFromDatabase(dbPath(), "save");
  ASSERT_FALSE(stored.empty());
  std::string input = (folder / "record.b64").string();
  // The temporary stream closes at the end of this statement, so the file is complete before
  // openssl opens it.
  std::ofstream(input) << stored;
  std::string command = "openssl enc -d -aes-256-cbc -base64 -A -K " + Hex(wgtest::kTestKey) +
                        " -iv 00000000000000000000000000000000 -in " + input;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string xml;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) xml.append(buf, n);
  ASSERT_EQ(::pclose(pipe), 0) << command;
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u);
  EXPECT_STREQ(doc.document_element().name(), "SaveData");
  EXPECT_STREQ(doc.document_element().child_value("coin"), "500");
}

/// The progress writer tool running on `db`; its output gives the coins it has committed.
struct ProgressWriter {
  // Takes the path by value because argv needs a writable pointer, which db.data() gives.
  explicit ProgressWriter(std::string db) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(WG_PROGRESS_WRITER), db.data(), const_cast<char*>(wgtest::kTestKey), nullptr};
    EXPECT_EQ(posix_spawn(&pid, WG_PROGRESS_WRITER, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // The parent's copy of the write end is closed by now, so the stream ends when the child dies.
    // Otherwise Read would wait forever.
    lines = ::fdopen(out[0], "r");
  }
  /// Reads `count` reports (fewer when it ends); returns the coins of the last one.
  int Read(int count) {
    char line[64];
    for (int n = 0; n < count && std::fgets(line, sizeof line, lines); ++n) committed = std::atoi(line);
    return committed;
  }
  /// Kills it at once; returns its wait status.
  int Kill() {
    ::kill(pid, SIGKILL);
    // Reports may still sit in the pipe after the kill. Reading to the end makes `committed` the
    // last one sent.
    Read(INT32_MAX);
    std::fclose(lines);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }
  pid_t pid = 0;
  std::FILE* lines = nullptr;
  int committed = 0;  // the coins of the last report
};

TEST_F(StoredRecordTest, AKillWhileProgressChangesLeavesTheLastCommittedRecord) {
  // The writer gets its own database; this test's store stays closed meanwhile.
  platform::Preferences::SetCurrent(nullptr);
  prefs.reset();
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // The -wal and -shm files belong to the database and must go along with it, so that each round
    // starts from nothing.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath() + suffix);
    ProgressWriter writer(dbPath());
    // Let it commit a while, then kill it at a random moment.
    writer.Read(3 + static_cast<int>(random() % 20));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
    int status = writer.Kill();
    // A writer that had ended by itself would not have been interrupted, and the round would prove
    // nothing.
    ASSERT_TRUE(WIFSIGNALED(status));
    int committed = writer.committed;
    ASSERT_GT(committed, 0);

    OpenPrefs();
    SaveData record = Stored();  // reads: the record is whole
    // The kill can fall between a commit and its report, so the record may be ahead of the last
    // report but never behind it.
    EXPECT_GE(record.coin, committed);
    int step = record.coin - 455, walls = record.wallLevel - 1;
    // Coins and wall level rise in turn, coins first. With 459 coins, step is 4, so walls must be
    // 4 or, if the kill came between the two changes, 3.
    EXPECT_TRUE(step == walls || step == walls + 1) << step << " " << walls;  // whole records only
    platform::Preferences::SetCurrent(nullptr);
    prefs.reset();
  }
  OpenPrefs();
}

TEST_F(StoredRecordTest, ASecondCopyIsRefusedWhileTheFirstRunsAndAKilledOneBlocksNothing) {
  platform::Preferences::SetCurrent(nullptr);
  prefs.reset();
  ProgressWriter first(dbPath());
  // Two reports show that the writer already holds the database before the second opening is
  // tried.
  ASSERT_GT(first.Read(2), 0);
  try {
    platform::SqlitePreferences second(dbPath());
    ADD_FAILURE() << "a second copy opened the progress of a running one";
  } catch (const platform::PreferencesOpenError& e) {
    EXPECT_EQ(e.reason(), platform::PreferencesOpenError::Reason::AlreadyRunning);
  }
  ASSERT_TRUE(WIFSIGNALED(first.Kill()));

  OpenPrefs();  // the lock went with the killed copy
  EXPECT_GE(Stored().coin, first.committed);
}

}  // namespace
