// wallguard-services: the game's hosted services as a standalone HTTPS server.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <spdlog/spdlog.h>

#include "server/ServicesServer.h"
#include "server/Storage.h"

namespace {

// The folder and port defaults named here are set in ParseOptions and must be kept in step with
// it. ParseOptions sets no bind address of its own, so that default comes from ServerOptions.
constexpr const char* kUsage =
    "usage: wallguard-services [--data FOLDER] [--bind ADDRESS] [--port N] [--relay-port N] [--host NAME]\n"
    "                          [--postgres CONNECTION]\n"
    "  --data FOLDER          certificate, key and database (default: ./wallguard-services-data)\n"
    "  --bind ADDRESS         the address to listen on (default: 127.0.0.1; 0.0.0.0 for every interface)\n"
    "  --port N               the port (default: 8443; 0 picks a free one, reported at start)\n"
    "  --relay-port N         the relay's UDP port (default: the number of --port; 0 picks a free one,\n"
    "                         named in each allocation)\n"
    "  --host NAME            the name or address that games use to reach this server; it goes\n"
    "                         into the certificate (made again when the name changes)\n"
    "  --postgres CONNECTION  keep the data in PostgreSQL (a libpq connection string) instead of SQLite;\n"
    "                         keep a password in ~/.pgpass or PGPASSWORD, not on the command line\n"
    "  --help                 this text\n";

// Exits with 2 and writes to stderr, while --help writes the same text to stdout and exits with 0.
// Callers rely on it not returning: ParseOptions reads argv[++i] right after such a check.
[[noreturn]] void Usage(const std::string& problem) {
  std::fprintf(stderr, "wallguard-services: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

// Reads the arguments as pairs of option and value; --help alone stands without one. When an
// option is repeated, the last value wins.
services::ServerOptions ParseOptions(int argc, char** argv) {
  services::ServerOptions options;
  options.dataFolder = "wallguard-services-data";
  options.port = 8443;
  options.relayPort = -1;  // the number of --port unless given
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help") {
      std::printf("%s", kUsage);
      std::exit(0);
    }
    // The last argument has no partner, so a lone "--port" ends here, as does an unknown option in
    // that place.
    if (i + 1 >= argc) Usage("unknown option or missing value: " + a);
    std::string value = argv[++i];
    if (a == "--data") {
      options.dataFolder = value;
    } else if (a == "--bind") {
      options.bindAddress = value;
    } else if (a == "--host") {
      options.hostName = value;
    } else if (a == "--postgres") {
      options.postgres = value;
    } else if (a == "--port" || a == "--relay-port") {
      char* end = nullptr;
      long port = std::strtol(value.c_str(), &end, 10);
      // An empty value needs its own test, because strtol then leaves `end` on the terminating
      // zero just as after a full number. "80x" stops at the x and is refused; a number too large
      // for long comes back as its limit and fails the range check.
      if (value.empty() || *end != '\0' || port < 0 || port > 65535) Usage(a + " takes a number from 0 to 65535");
      (a == "--port" ? options.port : options.relayPort) = static_cast<int>(port);
    } else {
      Usage("unknown option " + a);
    }
  }
  // Must wait until the loop is over, since --port may come after other options. "--port 9000"
  // alone gives relay port 9000, and "--port 0" alone gives 0 for both.
  if (options.relayPort < 0) options.relayPort = options.port;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  services::ServerOptions options = ParseOptions(argc, argv);
  // The server's threads inherit the blocked signals; the main thread waits for them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Has to come before the server is built and started: a thread begun earlier would not have the
  // signals blocked and could be ended by them, bypassing sigwait and the orderly stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the client has closed then fails with an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  services::ServicesServer server(options);
  try {
    server.Start();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wallguard-services: %s\n", e.what());
    return 1;
  }
  std::printf("wallguard-services: listening on %s (port %d); games trust %s\n", server.url().c_str(), server.port(),
              server.certificatePath().c_str());
  // Output to a pipe or file is buffered, so without the flush a reader would not see the port
  // while the server runs.
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  spdlog::info("services: stopping on signal {}", received);
  server.Stop();
  return 0;
}
