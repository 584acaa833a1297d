#pragma once
// A services server of the test and headless games, each a process of its own with its own data
// folder, that use it, played through their controls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "server/ServerFixture.h"
#include "support/GamePeerProcess.h"

namespace wgtest {

class TwoGamesTest : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
  }

  /// A new player's game on the data folder `data`, on the test's server, past the guide's offer
  /// and signed in.
  std::unique_ptr<GamePeerProcess> NewPlayer(const TempFolder& data, unsigned seed) {
    auto game = std::make_unique<GamePeerProcess>(data.path(), Settings(), seed);
    EXPECT_TRUE(game->started()) << game->LogTail();
    EXPECT_TRUE(game->Do("until 300 button Skip").ok);
    game->Do("press Skip");
    EXPECT_TRUE(game->Do("until 6000 log Signed in to the game services").ok) << game->LogTail();
    return game;
  }
  /// The settings that lead a game to the test's server.
  std::vector<std::string> Settings() const {
    return {"servicesUrl=" + server->url(), "tlsCaFile=" + server->certificatePath(), "notificationRelayHost=127.0.0.1",
            "notificationRelayPort=" + std::to_string(server->notificationPort())};
  }
};

}  // namespace wgtest
