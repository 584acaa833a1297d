#pragma once
// The friends and push services over a store in a temporary folder, with three signed-up
// players and a clock that the test sets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "server/events/EventHub.h"
#include "server/friends/FriendsService.h"
#include "server/SqliteStorage.h"
#include "server/friends/SocialStore.h"
#include "server/push/PushService.h"

class SocialFixture : public ::testing::Test {
 protected:
  SocialFixture()
      : folder_(std::filesystem::temp_directory_path() /
                ("wallguard-social-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
    std::filesystem::create_directories(folder_);
    storage = std::make_unique<services::SqliteStorage>((folder_ / "services.db").string());
    store = std::make_unique<services::SocialStore>(*storage);
    auto exists = [this](const std::string& id) { return players.count(id) > 0; };
    friends = std::make_unique<services::FriendsService>(*store, hub, exists, [this] { return now; });
    push = std::make_unique<services::PushService>(*store, hub, exists);
    hub.SetDisconnectHandler([this](const std::string& id) { friends->MarkOffline(id); });
  }
  ~SocialFixture() override {
    hub.CloseAll();
    std::filesystem::remove_all(folder_);
  }

  /// The next event queued on `stream`'s queue, or an empty event when none is there.
  static services::ServerEvent NextEvent(services::EventStream& stream) {
    return stream.Next(std::chrono::milliseconds(0)).value_or(services::ServerEvent{});
  }

  std::set<std::string> players = {"alice", "bob", "carol"};  // the signed-up players
  std::int64_t now = 1'800'000'000;                           // the services' clock
  services::EventHub hub{services::EventHub::Limits{8, 16}};
  std::unique_ptr<services::SqliteStorage> storage;
  std::unique_ptr<services::SocialStore> store;
  std::unique_ptr<services::FriendsService> friends;
  std::unique_ptr<services::PushService> push;

 private:
  static inline std::atomic<int> counter_ = 0;  // one folder per fixture
  std::filesystem::path folder_;                // the store's folder
};
