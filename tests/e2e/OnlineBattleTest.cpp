// Two players' games, each a process of its own with its own data folder, meet on the test's
// services server and play one networked battle through their controls.
#include <gtest/gtest.h>

#include <regex>

#include "TwoGamesFixture.h"

namespace {

using wgtest::GamePeerProcess;
using wgtest::TempFolder;
using Answer = GamePeerProcess::Answer;

class OnlineBattleTest : public wgtest::TwoGamesTest {
 protected:
  /// Both games go to the multiplayer scene and press the quick match, the host first.
  void MeetByQuickMatch() {
    host = NewPlayer(hostData, 11);
    client = NewPlayer(clientData, 12);
    for (GamePeerProcess* game : {host.get(), client.get()}) {
      game->Do("press Multiplayer");
      ASSERT_TRUE(game->Do("until 600 scene 3").ok);
      ASSERT_TRUE(game->Do("until 600 button Quick Match").ok);
      game->Do("press Quick Match");
      ASSERT_TRUE(game->Do("until 3000 text Waiting for your opponent").ok);
    }
  }
  /// Both games run until their battle has started.
  void BothBattlesStart() {
    for (int i = 0; i < 200; ++i) {
      const bool hostIn = host->Try("until 30 battle").ok, clientIn = client->Try("until 30 battle").ok;
      if (hostIn && clientIn) return;
    }
    FAIL() << "the battle did not start on both devices\n" << host->LogTail() << client->LogTail();
  }
  /// One turn of both games: each deploys what its mana allows of `kinds`, then runs `frames`.
  void Turn(GamePeerProcess& game, const std::vector<std::string>& kinds, int frames) {
    for (const std::string& kind : kinds)
      if (game.Try("until 0 button " + kind).ok) game.Do("press " + kind);
    game.Do("frames " + std::to_string(frames));
  }
  /// How many fighters and walls of a state report have taken hits.
  static int Hurt(const Answer& state) {
    int hurt = 0;
    for (const std::string& line : Field(state)) {
      const auto slash = line.rfind('/'), space = line.rfind(' ', slash);
      if (slash != std::string::npos && space != std::string::npos &&
          std::stof(line.substr(space + 1, slash - space - 1)) < std::stof(line.substr(slash + 1)))
        ++hurt;
    }
    return hurt;
  }
  bool Ended(GamePeerProcess& game) { return game.Try("until 0 ended").ok; }
  static std::vector<std::string> Field(const Answer& state) {
    std::vector<std::string> lines = state.With("fighter ");
    for (const std::string& wall : state.With("wall ")) lines.push_back(wall);
    return lines;
  }

  TempFolder hostData, clientData;
  std::unique_ptr<GamePeerProcess> host, client;
};

// Both deploy; the client's stronger push brings down the host's wall. On the way both devices
// show the same fighters with the same health, decided by the host's hits alone, and at the end
// the host has lost and the client has won.
TEST_F(OnlineBattleTest, AQuickMatchEndsWhenAWallFallsWithTheSameFieldOnBothDevices) {
  MeetByQuickMatch();
  if (HasFatalFailure()) return;
  BothBattlesStart();
  if (HasFatalFailure()) return;

  // Turns until the fight is on: the host sends swordsmen, the client swordsmen and giants.
  for (int turn = 0; turn < 200 && !(Ended(*host) || Ended(*client)); ++turn) {
    Turn(*host, {"Sword"}, 30);
    Turn(*client, {"Sword", "Giant"}, 30);
    if (Hurt(host->State()) >= 2) break;
  }
  ASSERT_FALSE(Ended(*host)) << "the battle went on while both deployed";

  // The host stands still; the client catches up with everything the host sent.
  const Answer onHost = host->State();
  const std::vector<std::string> field = Field(onHost);
  // The client runs until the host's last messages have reached it (bounded: on a busy machine the
  // relay may take a while).
  Answer onClient = client->State();
  for (int i = 0; i < 60 && Field(onClient) != field; ++i) {
    client->Do("frames 30");
    onClient = client->State();
  }
  EXPECT_GE(onHost.With("fighter ").size(), 2u) << ::testing::PrintToString(onHost.lines);
  EXPECT_GE(Hurt(onHost), 2) << "hits have landed";
  EXPECT_EQ(onHost.With("wall ").size(), 2u) << "both walls stand on the field";
  EXPECT_EQ(Field(onClient), field) << "the same fighters and health on both devices";
  bool bothSides = false;
  for (const std::string& line : field) bothSides = bothSides || line.find(" enemy ") != std::string::npos;
  EXPECT_TRUE(bothSides) << "the client's units are the enemy side on both screens";

  // On to the end: the client keeps deploying.
  for (int turn = 0; turn < 400 && !(Ended(*host) && Ended(*client)); ++turn) {
    Turn(*host, {}, 30);
    Turn(*client, {"Sword", "Giant", "Spear"}, 30);
  }
  const Answer hostEnd = host->State(), clientEnd = client->State();
  EXPECT_EQ(hostEnd.With("end "), std::vector<std::string>{"end lost"}) << host->LogTail();
  EXPECT_EQ(clientEnd.With("end "), std::vector<std::string>{"end won"}) << client->LogTail();
  EXPECT_TRUE(host->Do("until 120 text DEFEAT").ok);
  EXPECT_TRUE(client->Do("until 120 text VICTORY").ok);
  // The end panels lead both players back to the start menu.
  for (GamePeerProcess* game : {host.get(), client.get()}) {
    EXPECT_TRUE(game->Do("until 600 button Menu").ok);
    game->Do("frames 120");  // the end panel has slid in and stands still
    game->Do("press Menu");
    EXPECT_TRUE(game->Do("until 600 scene 0").ok) << game->LogTail();
  }
  EXPECT_EQ(client->Quit(), 0);
  EXPECT_EQ(host->Quit(), 0);
}

// The client's game drops off the network in the middle of the battle: the host wins. Nobody
// deploys, so that nothing but the departure ends the battle.
TEST_F(OnlineBattleTest, TheHostWinsWhenTheClientDisconnects) {
  MeetByQuickMatch();
  if (HasFatalFailure()) return;
  BothBattlesStart();
  if (HasFatalFailure()) return;
  client->Do("frames 60");
  host->Do("frames 60");
  ASSERT_FALSE(Ended(*host));

  client->Kill();
  // The relay notices a silent device after some seconds of real time; the frame limit only bounds it.
  EXPECT_TRUE(host->Do("until 1000000 ended").ok) << host->LogTail();
  const Answer end = host->State();
  EXPECT_EQ(end.With("end "), std::vector<std::string>{"end won"});
  EXPECT_TRUE(host->Do("until 120 text VICTORY").ok);
  EXPECT_TRUE(host->Do("until 600 button Menu").ok);
  host->Do("frames 120");  // the end panel has slid in and stands still
  host->Do("press Menu");
  EXPECT_TRUE(host->Do("until 600 scene 0").ok) << "the end panel leads back to the menu\n" << host->LogTail();
  EXPECT_EQ(host->Quit(), 0);
}

// The friend challenge's road without the friends screens: one game hosts a battle for one
// opponent and shows its join code; the other accepts the invitation to that code and joins.
TEST_F(OnlineBattleTest, TwoGamesMeetByJoinCodeThroughTheInvitation) {
  host = NewPlayer(hostData, 13);
  client = NewPlayer(clientData, 14);
  host->Do("press Multiplayer");
  ASSERT_TRUE(host->Do("until 600 scene 3").ok);
  ASSERT_TRUE(host->Do("until 600 button Quick Match").ok);
  host->Do("challenge nobody-in-particular");
  ASSERT_TRUE(host->Do("until 3000 text Waiting for your opponent").ok) << host->LogTail();
  std::string code;
  const std::regex joinCode("^text ([A-HJ-NP-Z2-9]{6})$");
  for (const std::string& line : host->Do("texts").lines)
    if (std::smatch m; std::regex_match(line, m, joinCode)) code = m[1];
  ASSERT_FALSE(code.empty()) << "the host shows its join code";

  client->Do("invite " + code + " Host");
  ASSERT_TRUE(client->Do("until 60 text Host has challenged you to a multiplayer battle.").ok);
  client->Do("press InvitationPanel/Accept");
  ASSERT_TRUE(client->Do("until 600 scene 3").ok);
  BothBattlesStart();
  if (HasFatalFailure()) return;
  Turn(*host, {"Sword"}, 60);
  Turn(*client, {"Sword"}, 120);
  const Answer onHost = host->State();
  client->Do("frames 120");
  EXPECT_EQ(Field(client->State()), Field(onHost));
  EXPECT_EQ(client->Quit(), 0);
  EXPECT_EQ(host->Quit(), 0);
}

}  // namespace
