// Two players' games on the test's services server: they name themselves on the friends
// screen and become friends by a request; one challenges the other by push message; and after
// a won wave both stand on the wave leaderboard under the names they gave it.
#include <gtest/gtest.h>

#include <algorithm>

#include "TwoGamesFixture.h"

namespace {

using wgtest::GamePeerProcess;
using wgtest::TempFolder;

class FriendsAndLeaderboardTest : public wgtest::TwoGamesTest {
 protected:
  /// `game` wins the first wave with swordsmen and goes back to the menu.
  void WinTheFirstWave(GamePeerProcess& game) {
    ASSERT_TRUE(game.Do("until 300 button Battle").ok);
    game.Do("press Battle");
    ASSERT_TRUE(game.Do("until 60 battle").ok);
    for (int i = 0; i < 400 && !game.Try("until 0 ended").ok; ++i)
      if (game.Try("until 30 button Sword").ok) game.Do("press Sword");
    ASSERT_EQ(game.State().With("end "), std::vector<std::string>{"end won"});
    game.Do("frames 120");  // the end panel drops in
    game.Do("press Menu");
    game.Do("frames 120");  // the menu slides back in
  }
  /// On the leaderboard screen, `game` takes the name `name`.
  void RenameOnTheLeaderboard(GamePeerProcess& game, const std::string& name) {
    ASSERT_TRUE(game.Do("until 300 button Leaderboard").ok);
    game.Do("press Leaderboard");
    game.Do("press Change Name");
    game.Do("press Enter a new name");
    game.Do("type " + name);
    game.Do("press Save");
    ASSERT_TRUE(game.Do("until 3000 text Success").ok) << game.LogTail();
    game.Do("press Back");
  }
  /// In the multiplayer scene's friends screen, `game` registers `name`.
  void RegisterName(GamePeerProcess& game, const std::string& name) {
    game.Do("press Multiplayer");
    ASSERT_TRUE(game.Do("until 1200 scene 3").ok);
    ASSERT_TRUE(game.Do("until 3000 button Name").ok) << game.LogTail();
    game.Do("press Name");
    game.Do("type " + name);
    game.Do("press ConfirmName");
    ASSERT_TRUE(game.Do("until 3000 not shown NamePanel").ok) << game.LogTail();
  }
  /// The game of a player who has played before, on its data folder, signed in.
  std::unique_ptr<GamePeerProcess> Returning(const TempFolder& data, unsigned seed) {
    auto game = std::make_unique<GamePeerProcess>(data.path(), Settings(), seed);
    EXPECT_TRUE(game->Do("until 6000 log Signed in to the game services").ok) << game->LogTail();
    return game;
  }
  /// Both register their names; `asking` adds `asked` by player id, who accepts the request.
  void BecomeFriends(GamePeerProcess& asking, const std::string& askingName, GamePeerProcess& asked,
                     const std::string& askedName) {
    RegisterName(asking, askingName);
    RegisterName(asked, askedName);
    if (HasFatalFailure()) return;
    const std::string id = PlayerId(asked);
    ASSERT_FALSE(id.empty());
    asking.Do("press NavBarPanel/AddFriend");
    asking.Do("press FriendId");
    asking.Do("type " + id);
    asking.Do("press SendRequest");
    ASSERT_TRUE(asking.Do("until 3000 log Analytics event add_friend").ok) << asking.LogTail();
    asked.Do("press RequestsTab");
    ASSERT_TRUE(asked.Do("until 3000 button RequestsPanel/Accept").ok) << asked.LogTail();
    asked.Do("frames 30");  // the list settles under the finger
    asked.Do("press RequestsPanel/Accept");
  }
  static std::string PlayerId(GamePeerProcess& game) {
    const std::vector<std::string> player = game.State().With("player ");
    if (player.empty()) return "";
    const std::string rest = player.front().substr(std::string("player ").size());
    return rest.substr(0, rest.find(' '));
  }

  TempFolder aliceData, bobData;
};

TEST_F(FriendsAndLeaderboardTest, FriendsByRequestAndBothOnTheLeaderboardAfterAWonWave) {
  auto alice = NewPlayer(aliceData, 21);
  auto bob = NewPlayer(bobData, 22);

  // On the friends screen: names, then Alice adds Bob by his player id and Bob accepts.
  BecomeFriends(*alice, "Alice", *bob, "Bob");
  if (HasFatalFailure()) return;

  // Alice's open list of friends shows Bob, with his challenge.
  EXPECT_TRUE(alice->Do("until 3000 button FriendsPanel/Challenge").ok) << alice->LogTail();
  EXPECT_TRUE(alice->Do("until 0 text Bob").ok);
  EXPECT_EQ(bob->Quit(), 0);
  EXPECT_EQ(alice->Quit(), 0);

  // Another day: both win a wave and name themselves on the leaderboard; it lists both, a
  // space kept and without the names' "#" part.
  alice = Returning(aliceData, 23);
  bob = Returning(bobData, 24);
  WinTheFirstWave(*alice);
  WinTheFirstWave(*bob);
  if (HasFatalFailure()) return;
  RenameOnTheLeaderboard(*alice, "Alice Smith");
  RenameOnTheLeaderboard(*bob, "Bob");
  if (HasFatalFailure()) return;
  alice->Do("press Leaderboard");
  EXPECT_TRUE(alice->Do("until 3000 text Bob").ok) << alice->LogTail();
  const std::vector<std::string> board = alice->Do("texts").lines;
  EXPECT_EQ(std::count(board.begin(), board.end(), "text Alice Smith"), 2) << "her own row and her row of the top";
  EXPECT_EQ(std::count(board.begin(), board.end(), "text Bob"), 1) << ::testing::PrintToString(board);
  EXPECT_TRUE(std::none_of(board.begin(), board.end(), [](const std::string& l) { return l.find('#') != std::string::npos; }));
  EXPECT_EQ(bob->Quit(), 0);
  EXPECT_EQ(alice->Quit(), 0);
}

// Friends on the friends screen: Alice challenges Bob, whose game gets the push message, shows
// her name in the invitation and joins her battle by accepting it.
TEST_F(FriendsAndLeaderboardTest, AFriendChallengedByPushJoinsTheBattleByAcceptingTheInvitation) {
  auto alice = NewPlayer(aliceData, 31);
  auto bob = NewPlayer(bobData, 32);
  BecomeFriends(*alice, "Alice", *bob, "Bob");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(alice->Do("until 3000 button FriendsPanel/Challenge").ok) << alice->LogTail();
  alice->Do("frames 30");  // the list settles under the finger
  alice->Do("press FriendsPanel/Challenge");
  ASSERT_TRUE(alice->Do("until 3000 text Waiting for your opponent").ok) << alice->LogTail();

  const std::string invitation = " has challenged you to a multiplayer battle.";
  ASSERT_TRUE(bob->Do("until 6000 text" + invitation).ok) << bob->LogTail();
  bool named = false;
  for (const std::string& line : bob->Do("texts").lines)
    named = named || (line.rfind("text Alice", 0) == 0 && line.ends_with(invitation));
  EXPECT_TRUE(named) << "the invitation names Alice";
  bob->Do("press InvitationPanel/Accept");
  bool both = false;
  for (int i = 0; i < 200 && !both; ++i) {
    const bool a = alice->Try("until 30 battle").ok, b = bob->Try("until 30 battle").ok;
    both = a && b;
  }
  EXPECT_TRUE(both) << "the challenge's battle starts on both devices\n" << alice->LogTail() << bob->LogTail();
  EXPECT_EQ(bob->Quit(), 0);
  EXPECT_EQ(alice->Quit(), 0);
}

}  // namespace
