// The headless game as a process of its own, played through its controls: a new player skips
// the guide and plays the start scene's wave battle to its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "server/ServerFixture.h"
#include "support/GamePeerProcess.h"

namespace {

using wgtest::GamePeerProcess;
using wgtest::TempFolder;

TEST(GamePeer, ANewPlayerWinsTheFirstWaveThroughTheDeployButtons) {
  TempFolder data;
  GamePeerProcess game(data.path(), {});
  ASSERT_TRUE(game.started()) << game.LogTail();
  ASSERT_TRUE(game.Do("until 120 button Skip").ok);
  game.Do("press Skip");
  game.Do("press Battle");
  ASSERT_TRUE(game.Do("until 60 battle").ok);

  GamePeerProcess::Answer start = game.State();
  EXPECT_EQ(start.With("scene "), std::vector<std::string>{"scene 0"});
  EXPECT_EQ(start.With("battle "), std::vector<std::string>{"battle running"});
  ASSERT_EQ(start.With("wall player ").size(), 1u) << ::testing::PrintToString(start.lines);

  // Swordsmen whenever the mana allows one, until the wave ends.
  bool deployed = false;
  for (int i = 0; i < 400 && !game.Try("until 0 ended").ok; ++i) {
    if (game.Try("until 30 button Sword").ok) deployed = game.Do("press Sword").ok || deployed;
  }
  ASSERT_TRUE(deployed);
  GamePeerProcess::Answer end = game.State();
  EXPECT_EQ(end.With("end "), std::vector<std::string>{"end won"}) << ::testing::PrintToString(end.lines);
  EXPECT_EQ(end.With("battle "), std::vector<std::string>{"battle idle"});
  EXPECT_TRUE(game.Do("until 120 text VICTORY").ok);
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
