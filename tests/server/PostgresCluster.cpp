/*
 * Runs the PostgreSQL command line tools through the shell to create and start a private server.
 * The constructor finds the binaries, makes the folder, settles the system user and port, runs
 * initdb and then Start; a step that fails leaves its reason in problem_. Start and Stop build
 * their commands from those settled values and pass them to Run. The destructor keeps the folder
 * when there was a problem, so the logs named in the message can still be read.
 */
#include "server/PostgresCluster.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace wgtest {

namespace {

namespace fs = std::filesystem;

// With the error code overload a missing directory gives an empty loop instead of an exception,
// and the result is "". Among several installed versions the first one listed wins, in no set
// order.
std::string FindBinaries() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    fs::path bin = entry.path() / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl")) return bin.string();
  }
  return "";
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

}  // namespace

PostgresCluster::PostgresCluster() {
  bin_ = FindBinaries();
  if (bin_.empty()) {
    binariesMissing_ = true;
    problem_ = "the PostgreSQL server binaries (initdb, pg_ctl under /usr/lib/postgresql) are not installed";
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "wallguard-pg-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so afterwards pattern holds the real name.
  if (!::mkdtemp(pattern.data())) {
    problem_ = "no temporary folder";
    return;
  }
  folder_ = pattern;
  if (::geteuid() == 0) {
    for (const char* name : {"postgres", "nobody"}) {
      if (passwd* account = ::getpwnam(name)) {
        user_ = name;
        // The folder is made with mode 0700, so another account could not enter it without owning
        // it.
        if (::chown(folder_.c_str(), account->pw_uid, account->pw_gid) != 0) problem_ = "cannot hand the folder over";
        break;
      }
    }
    if (user_.empty()) problem_ = "running as root and there is no user to run PostgreSQL as";
    if (!problem_.empty()) return;
  }
  // Gives 20000 to 49999: process 31234 gets port 21234.
  port_ = 20000 + static_cast<int>(::getpid() % 30000);
  const std::string data = folder_ + "/data";
  if (Run(Quote(bin_ + "/initdb") + " -D " + Quote(data) + " -U wallguard --auth=trust -E UTF8 --no-locale -N") != 0) {
    problem_ = "initdb failed (see " + folder_ + "/log)";
    return;
  }
  if (!Start()) problem_ = "pg_ctl start failed (see " + folder_ + "/server.log)";
}

PostgresCluster::~PostgresCluster() {
  Stop();
  if (!folder_.empty() && problem_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

bool PostgresCluster::Start() {
  const std::string options = "-c listen_addresses='' -k " + folder_ + " -p " + std::to_string(port_) + " -c fsync=off";
  running_ = Run(Quote(bin_ + "/pg_ctl") + " -D " + Quote(folder_ + "/data") + " -l " + Quote(folder_ + "/server.log") +
                 " -o \"" + options + "\" -w start") == 0;
  return running_;
}

void PostgresCluster::Stop() {
  // Immediate mode skips the clean shutdown, so the next Start recovers from the write-ahead log.
  if (running_) Run(Quote(bin_ + "/pg_ctl") + " -D " + Quote(folder_ + "/data") + " -m immediate -w stop");
  running_ = false;
}

int PostgresCluster::Run(const std::string& command) const {
  // Only the command changes user; the redirection added next is done by the calling shell.
  std::string line = user_.empty() ? command : "runuser -u " + user_ + " -- " + command;
  line += " >>" + Quote(folder_ + "/log") + " 2>&1";
  return std::system(line.c_str());
}

std::string PostgresCluster::connection() const {
  return "host=" + folder_ + " port=" + std::to_string(port_) + " user=wallguard dbname=postgres";
}

}  // namespace wgtest

// libpq 15 under libpqxx 6.4 keeps a result when a connection breaks in the middle of a query:
// not ours to free, so the leak check passes over it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpq.so\n"; }
