// Requests per second of the services server on loopback, driven through the game's client
// layer: anonymous sign-in, the leaderboard (add a score, the player's entry, the top entries),
// the realtime database (write and read a player's record) and the friends list. Every request
// is a fresh HTTPS connection, as the game's client makes it.
//
//   services_requests_bench [clients] [seconds per kind]     (defaults: 8 clients, 3 s)
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/FriendsClient.h"
#include "platform/LeaderboardClient.h"
#include "platform/RealtimeDatabaseClient.h"
#include "platform/ServicesAuth.h"
#include "platform/ServicesConnection.h"
#include "server/ServicesServer.h"

namespace {

namespace fs = std::filesystem;

// One client of the run: its installation folder and its signed-in session.
struct Client {
  std::string folder;
  std::unique_ptr<platform::ServicesAuth> auth;
};

// Runs `request` on every client's thread for `seconds`; requests per second and failures.
void Measure(const char* name, std::vector<Client>& clients, double seconds,
             const std::function<bool(Client&, int)>& request) {
  std::atomic<bool> stop = false;
  std::atomic<long> done = 0;
  std::atomic<long> failed = 0;
  std::vector<std::thread> threads;
  const auto start = std::chrono::steady_clock::now();
  for (Client& client : clients)
    threads.emplace_back([&, c = &client] {
      for (int i = 0; !stop; ++i) (request(*c, i) ? done : failed)++;
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%-28s %10.0f requests/s  (%ld answered, %ld failed, %zu clients)\n", name, done / elapsed, done.load(),
              failed.load(), clients.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int clientCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
  const double seconds = argc > 2 ? std::max(0.5, std::atof(argv[2])) : 3.0;
  spdlog::set_level(spdlog::level::warn);

  const fs::path root = fs::temp_directory_path() / ("wallguard-requests-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  services::ServerOptions options;
  options.dataFolder = (root / "server").string();
  options.notificationPort = 0;
  options.requestsPerSecond = 1e9;  // the benchmark measures the server, not its rate limit
  options.requestBurst = 1e9;
  services::ServicesServer server(options);
  server.Start();
  std::printf("services on %s, %d clients, %.1f s per kind\n", server.url().c_str(), clientCount, seconds);

  auto connect = [&] { return std::make_shared<platform::ServicesConnection>(server.url(), server.certificatePath()); };
  std::vector<Client> clients(static_cast<std::size_t>(clientCount));
  for (std::size_t i = 0; i < clients.size(); ++i) {
    clients[i].folder = (root / ("client" + std::to_string(i))).string();
    fs::create_directories(clients[i].folder);
    clients[i].auth = std::make_unique<platform::ServicesAuth>(connect(), clients[i].folder);
    if (!clients[i].auth->Initialize() || !clients[i].auth->SignInAnonymously().ok) {
      std::fprintf(stderr, "client %zu could not sign in\n", i);
      return 1;
    }
  }

  Measure("sign-in", clients, seconds, [](Client& c, int) { return c.auth->SignInAnonymously().ok; });
  Measure("leaderboard: add a score", clients, seconds, [](Client& c, int i) {
    return platform::LeaderboardClient(c.auth->connection()).AddScore("Wave_rank", i).has_value();
  });
  Measure("leaderboard: player's entry", clients, seconds, [](Client& c, int) {
    return platform::LeaderboardClient(c.auth->connection()).PlayerEntry("Wave_rank").has_value();
  });
  Measure("leaderboard: top 10", clients, seconds, [](Client& c, int) {
    platform::ServicesResult result;
    platform::LeaderboardClient(c.auth->connection()).TopEntries("Wave_rank", 10, &result);
    return result.ok;
  });
  Measure("database: write own record", clients, seconds, [](Client& c, int i) {
    const std::string record = "{\"name\":\"Bench\",\"wave\":" + std::to_string(i) + "}";
    return platform::RealtimeDatabaseClient(c.auth->connection())
        .SetRawJsonValue("users/" + c.auth->PlayerId(), record)
        .ok;
  });
  Measure("database: read a record", clients, seconds, [](Client& c, int) {
    return platform::RealtimeDatabaseClient(c.auth->connection()).GetRawJsonValue("users/" + c.auth->PlayerId()).has_value();
  });
  Measure("friends: the lists", clients, seconds, [](Client& c, int) {
    return platform::FriendsClient(c.auth->connection()).Relationships().has_value();
  });

  clients.clear();
  server.Stop();
  fs::remove_all(root);
  return 0;
}
