/*
 * Runs SqlitePreferences against real database files in a temporary folder and checks what
 * survives closing, damage, missing write permission and locks. The fixture gives each test an
 * empty folder and clears the startup notices and the captured log, which are shared by the whole
 * process. Most tests open a store, close it by scope or reset(), and then look at the file
 * through a new store, a plain SQLite connection or its raw bytes. The order matters, because a
 * second store cannot open a database while the first still holds it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "platform/PreferencesOpenError.h"
#include "platform/SqlitePreferences.h"
#include "platform/StartupNotices.h"

using platform::PreferencesOpenError;
using platform::SqlitePreferences;
using namespace std::chrono_literals;

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  PreferencesTest() {
    folder = std::filesystem::temp_directory_path() / ("wallguard-prefs-" + std::to_string(::getpid()));
    // A folder left by an aborted run under the same process id would otherwise supply an old
    // database.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = folder / "preferences.db";
    // Taking the notices empties them. Together with the cleared log this keeps an earlier test's
    // messages from satisfying, or spoiling, the checks of this one.
    platform::StartupNotices::Take();
    engine::LogCapture::Clear();
  }
  ~PreferencesTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;  // the test's data folder
  std::filesystem::path path;    // the database of the test
};

// Binary mode, because databases are compared byte for byte.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::string& file, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // anything else opens it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// A second connection to the database, as another program would hold it.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK); }
  ~OtherConnection() { sqlite3_close(db_); }
  // A failure is reported together with the SQL but does not stop the test.
  void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(PreferencesTest, ServesWritesAtOnceAndKeepsThemAcrossOpenings) {
  // Serves as key and as value. Pasted into an SQL text, its quote would end the literal, so the
  // round trip works only if it is handled as plain data.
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
  // The block above has closed the first store, so these values come from the file and not from
  // memory.
  SqlitePreferences again(path.string());
  EXPECT_EQ(again.GetInt("music", 1), 0);
  EXPECT_EQ(again.GetInt("sound"), 7);
  EXPECT_EQ(again.GetString("save"), "abc");
  EXPECT_EQ(again.GetString(hostile), hostile);
  again.SetString("music", "on");  // the other type replaces the value
  // With a string now under the key, the integer read falls back to its default, the mirror of the
  // "none" case above.
  EXPECT_EQ(again.GetInt("music", -1), -1);
}

TEST_F(PreferencesTest, CommitsInWalModeWhereAnotherConnectionSeesIt) {
  SqlitePreferences prefs(path.string());
  prefs.SetString("save", "record");
  // Without the flush, the connection below might look before the values are committed.
  prefs.Flush();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  // Closes the connection on every way out of the test, including an early return by a failed
  // assertion.
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> guard(db, &sqlite3_close);
  // Gives the first column of the first row as text, or an empty string when there is no row. Each
  // statement is finalized here because sqlite3_close refuses to close a connection that still has
  // one open.
  auto scalar = [db](const char* sql) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &st, nullptr), SQLITE_OK);
    std::string out;
    // The text belongs to the statement and dies with it, so it is copied before the finalize.
    if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return out;
  };
  // WAL mode is stored in the database file, which is why a fresh connection reports it too.
  EXPECT_EQ(scalar("PRAGMA journal_mode"), "wal");
  EXPECT_EQ(scalar("SELECT value FROM prefs WHERE key = 'save'"), "record");
}

// A player's database with a long record under "save" (longer than a page, so that it runs on
// overflow pages), then damaged as a disk or a crash can damage it.
struct Damage {
  const char* name;
  std::function<void(std::string&)> apply;  // on the bytes of the database file
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of the
// struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedDatabaseTest : public PreferencesTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideWithItsSideFilesAndANewOneIsMade) {
  const std::string record(20000, 'S');
  {
    // The block closes the store before its file is read and changed, so no open connection can
    // write over the damage.
    SqlitePreferences prefs(path.string());
    for (int i = 0; i < 20; ++i) prefs.SetInt("counter" + std::to_string(i), i);
    prefs.SetString("save", record);
  }
  std::string bytes = ReadFile(path.string());
  GetParam().apply(bytes);
  WriteFile(path.string(), bytes);
  // Side files that belong to the old database. Left in place, they would lie beside the new one
  // under exactly the names SQLite looks for.
  WriteFile(path.string() + "-wal", "old journal");
  WriteFile(path.string() + "-shm", "old index");

  SqlitePreferences prefs(path.string());
  // Numbering starts at 1 when no earlier damaged database is there.
  const std::string aside = path.string() + ".damaged-1";
  EXPECT_EQ(prefs.movedAside(), aside);
  EXPECT_EQ(ReadFile(aside), bytes) << "kept as it was";
  EXPECT_EQ(ReadFile(aside + "-wal"), "old journal");
  EXPECT_TRUE(std::filesystem::exists(aside + "-shm")) << "its index (which SQLite rebuilds)";
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "is damaged"));
  EXPECT_TRUE(engine::LogCapture::Contains(aside));
  // The player is told exactly once, and the notice does not depend on the kind of damage.
  EXPECT_EQ(platform::StartupNotices::Take(), std::vector<std::string>{SqlitePreferences::kDamagedNotice});

  // Being moved aside is not enough: the store in hand must be empty, accept values and commit
  // them.
  EXPECT_FALSE(prefs.HasKey("save")) << "a new database";
  prefs.SetString("save", "new player");
  EXPECT_TRUE(prefs.Flush());
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedDatabaseTest,
    ::testing::Values(
        Damage{"RandomBytes",
               [](std::string& bytes) {
                 // The fixed seed produces the same damage on every run, so a failure can be
                 // repeated.
                 std::mt19937 random(7);
                 for (char& c : bytes) c = static_cast<char>(random());
               }},
        Damage{"CutInHalf", [](std::string& bytes) { bytes.resize(bytes.size() / 2); }},
        // The four bytes after the row's part on its leaf page name its first overflow page.
        Damage{"BadOverflowPointerOfTheSaveRow",
               [](std::string& bytes) {
                 // In an SQLite record the values follow one another without separators, so the
                 // key "save" is directly followed by the first S of its value.
                 std::size_t row = bytes.find("saveSSSS");
                 ASSERT_NE(row, std::string::npos);
                 // The search starts behind the four letters of the key and runs to the end of the
                 // S bytes kept on this page. The page number there is big-endian, and in so small
                 // a file its first byte is 0, which cannot be taken for an S.
                 std::size_t pointer = bytes.find_first_not_of('S', row + 4);
                 // Points to a page far beyond the end of the file. Header and leaf page stay
                 // readable, so this damage shows only when the long value is followed onto its
                 // overflow pages.
                 bytes.replace(pointer, 4, "\x7f\x7f\x7f\x7f");
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, ASecondDamagedDatabaseDoesNotReplaceTheFirstOneSetAside) {
  // A page of one repeated letter has no SQLite header. Different letters in the two rounds tell
  // afterwards which file went where.
  WriteFile(path.string(), std::string(4096, 'x'));
  { SqlitePreferences prefs(path.string()); }
  WriteFile(path.string(), std::string(4096, 'y'));
  SqlitePreferences prefs(path.string());
  EXPECT_EQ(ReadFile(path.string() + ".damaged-1"), std::string(4096, 'x'));
  EXPECT_EQ(ReadFile(path.string() + ".damaged-2"), std::string(4096, 'y'));
}

// A database that cannot be opened for writing is refused and left alone.
struct Unwritable {
  const char* name;
  std::function<std::string(const std::filesystem::path& folder)> make;  // the database's path
};

void PrintTo(const Unwritable& u, std::ostream* os) { *os << u.name; }

class UnwritableDatabaseTest : public PreferencesTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(UnwritableDatabaseTest, IsRefusedAndLeftAsItWas) {
  const std::string db = GetParam().make(folder);
  // An empty path means that the case cannot be set up for this user.
  if (db.empty()) GTEST_SKIP() << "the system lets this user write every file";
  auto before = std::filesystem::status(db).type();
  // Only a regular file has bytes to compare. For the folder and for the impossible path, the type
  // taken above is the whole check.
  std::string bytes = std::filesystem::is_regular_file(db) ? ReadFile(db) : "";
  try {
    SqlitePreferences prefs(db);
    FAIL() << "opened";
  } catch (const PreferencesOpenError& e) {
    // The reason must be NotWritable: a database taken for damaged would be moved aside, which the
    // checks below rule out.
    EXPECT_EQ(e.reason(), PreferencesOpenError::Reason::NotWritable);
    EXPECT_NE(std::string(e.what()).find("for writing"), std::string::npos) << e.what();
  }
  EXPECT_EQ(std::filesystem::status(db).type(), before);
  if (std::filesystem::is_regular_file(db)) EXPECT_EQ(ReadFile(db), bytes);
  EXPECT_FALSE(std::filesystem::exists(db + ".damaged-1"));
  EXPECT_TRUE(platform::StartupNotices::Take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableDatabaseTest,
    ::testing::Values(
        Unwritable{"AFolderInItsPlace",
                   [](const std::filesystem::path& folder) {
                     // The folder inside makes it a directory with content, which must not be
                     // removed or renamed to make room for a database.
                     std::filesystem::create_directories(folder / "preferences.db" / "photos");
                     return (folder / "preferences.db").string();
                   }},
        Unwritable{"AFileInPlaceOfItsFolder",
                   [](const std::filesystem::path& folder) {
                     // One part of the path is a regular file, so the database's folder neither
                     // exists nor can be created.
                     WriteFile((folder / "data").string(), "not a folder");
                     return (folder / "data" / "preferences.db").string();
                   }},
        Unwritable{"AReadOnlyFile",
                   [](const std::filesystem::path& folder) {
                     // Root is not bound by permission bits, so the file would still be writable.
                     if (::geteuid() == 0) return std::string();
                     std::string db = (folder / "preferences.db").string();
                     { SqlitePreferences prefs(db); prefs.SetInt("music", 0); }
                     // The database was made by a store and is sound, so the missing write
                     // permission is the only ground for refusing it.
                     std::filesystem::permissions(db, std::filesystem::perms::owner_read);
                     return db;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, OneProcessAtATimeHoldsTheDatabase) {
  auto first = std::make_unique<SqlitePreferences>(path.string());
  try {
    SqlitePreferences second(path.string());
    FAIL() << "a second store opened the same database";
  } catch (const PreferencesOpenError& e) {
    EXPECT_EQ(e.reason(), PreferencesOpenError::Reason::AlreadyRunning);
    EXPECT_NE(std::string(e.what()).find("already running"), std::string::npos) << e.what();
  }
  // Closing the first store gives up its hold, and the same path opens again within the same
  // process.
  first.reset();
  EXPECT_NO_THROW(SqlitePreferences again(path.string()));
}

TEST_F(PreferencesTest, AFailedCommitIsReportedAndRetriedUntilTheLockGoes) {
  // The first wait is short so that Flush gives up quickly under the lock. The second leaves the
  // closing store far more time than the 300 ms for which the lock stays.
  auto prefs = std::make_unique<SqlitePreferences>(path.string(), platform::SqliteWaits{100ms, 10s});
  prefs->SetString("save", "before");
  // A commit that works before the lock is taken shows that the later failure comes from the lock.
  ASSERT_TRUE(prefs->Flush());

  OtherConnection other(path.string());
  // Takes the write lock and keeps it until COMMIT, so the store cannot commit in between.
  other.Exec("BEGIN EXCLUSIVE");
  prefs->SetString("save", "during the lock");
  prefs->SetInt("coin", 5000);
  EXPECT_FALSE(prefs->Flush()) << "nothing reached the disk";
  EXPECT_EQ(prefs->GetString("save"), "during the lock") << "the game goes on with its values";

  // The lock goes while the game quits: the last batch is written before the store closes.
  std::thread release([&] {
    // The delay lets the reset below begin while the lock is still held, so the first attempts to
    // write meet it.
    std::this_thread::sleep_for(300ms);
    other.Exec("COMMIT");
  });
  prefs.reset();
  // The thread uses `other`, so it must have finished before the test goes on and the connection
  // is destroyed.
  release.join();
  SqlitePreferences again(path.string());
  EXPECT_EQ(again.GetString("save"), "during the lock");
  EXPECT_EQ(again.GetInt("coin"), 5000);
  // The failed Flush may be logged, but a batch that is written in the end must not be reported as
  // lost.
  EXPECT_FALSE(engine::LogCapture::Contains("LOST"));
}

TEST_F(PreferencesTest, QuittingWaitsABoundedTimeAndSaysLoudlyWhatIsLost) {
  // Here the lock outlasts the closing wait of 300 ms, so the store has to give up.
  auto prefs = std::make_unique<SqlitePreferences>(path.string(), platform::SqliteWaits{50ms, 300ms});
  OtherConnection other(path.string());
  other.Exec("BEGIN EXCLUSIVE");
  prefs->SetString("save", "never written");
  auto start = std::chrono::steady_clock::now();
  prefs.reset();
  // Far above the 300 ms, to allow for a slow machine, yet enough to catch a close that waits for
  // the lock without end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "PREFERENCES LOST"));
  // The report names the key whose value was lost.
  EXPECT_TRUE(engine::LogCapture::Contains("save"));
  // Comes after the store is gone, so releasing the lock can no longer rescue the value.
  other.Exec("COMMIT");
}

}  // namespace
