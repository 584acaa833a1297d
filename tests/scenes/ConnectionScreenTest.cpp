/*
 * Drives the start scene and the multiplayer scene through their captioned buttons and checks
 * which scene is active and which texts are on screen. The connection services are absent here, so
 * a connection attempt ends in the failure text, and the wait screen is reached by calling
 * Connected() directly. An invitation travels from the popup through Relay::joinCode into the
 * multiplayer scene, which uses the code up. The popup outlives scene changes, so its pointer
 * stays good across them.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "multiplayer/MultiPlayerManagerUI.h"
#include "multiplayer/NetworkManagerUI.h"
#include "multiplayer/Relay.h"
#include "scenes/StartSceneFixture.h"

namespace {

using wgtest::ShownButton;

class ConnectionScreen : public wgtest::StartSceneTest {
 protected:
  // joinCode lives outside the world, so a code left by a test that stopped early would make the
  // next test's multiplayer scene try to join.
  ~ConnectionScreen() override { Relay::joinCode.clear(); }
  int Scene() { return h->world().scenes().activeIndex(); }
  // The wait runs on real time because connection attempts do; it returns false when ten seconds
  // pass without the scene.
  bool StepUntilScene(int index) {
    return h->StepUntilReal([&] { return Scene() == index; }, std::chrono::seconds(10));
  }
  bool Shows(const std::string& text) {
    for (engine::ui::Text* t : h->world().FindObjectsOfType<engine::ui::Text>())
      if (t->isActiveAndEnabled() && t->text == text) return true;
    return false;
  }
};

TEST_F(ConnectionScreen, QuickMatchWithoutTheServicesBringsTheButtonsBackWithTheFailure) {
  StartAtWave(1);
  TapCaption("Multiplayer");
  ASSERT_TRUE(StepUntilScene(scenes::kMultiplayer));
  h->Step(3);
  EXPECT_FALSE(Shows("No connection could be made. Try again."));
  TapCaption("Quick Match");
  EXPECT_TRUE(h->StepUntilReal([&] { return Shows("No connection could be made. Try again."); }));
  EXPECT_NE(ShownButton(h->world(), "Quick Match"), nullptr);
  TapCaption("Back to Menu");
  EXPECT_TRUE(StepUntilScene(scenes::kStart));
}

// Whether the opponent comes or not, the wait screen leads back to the menu, by its button and by
// the back key.
TEST_F(ConnectionScreen, TheWaitScreenLeadsBackToTheMenu) {
  // Each round drops the world and starts a new one, so the second way back is not helped by what
  // the first one left.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "the back key" : "the button");
    h.reset();
    StartAtWave(1);
    TapCaption("Multiplayer");
    ASSERT_TRUE(StepUntilScene(scenes::kMultiplayer));
    h->Step(3);
    ASSERT_NE(NetworkManagerUI::Instance, nullptr);
    NetworkManagerUI::Instance->Connected();
    h->Step();
    ASSERT_TRUE(Shows("Waiting for your opponent..."));
    EXPECT_EQ(ShownButton(h->world(), "Quick Match"), nullptr);
    if (byKey) engine::Input::FeedKeyDown(engine::KeyCode::Escape);
    else TapCaption("Back to Menu");
    EXPECT_TRUE(StepUntilScene(scenes::kStart));
  }
}

TEST_F(ConnectionScreen, AnInvitationReplacesTheOneOnScreenAndAcceptingItJoinsInSceneThree) {
  StartAtWave(1);
  MultiPlayerManagerUI* popup = MultiPlayerManagerUI::Instance;
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->panel->activeSelf());
  popup->EnableUI("AAAAAA", "Ann#0001");
  popup->EnableUI("ROOM42", "Bob#0042");
  // The popup's texts are checked after one step; the second EnableUI has by then replaced Ann's
  // code and name with Bob's.
  h->Step();
  EXPECT_TRUE(popup->panel->activeSelf());
  EXPECT_TRUE(Shows("Bob#0042 has challenged you to a multiplayer battle."));
  EXPECT_FALSE(Shows("Ann#0001 has challenged you to a multiplayer battle."));

  TapCaption("Accept");
  EXPECT_FALSE(popup->panel->activeSelf());
  EXPECT_EQ(Relay::joinCode, "ROOM42");
  ASSERT_TRUE(StepUntilScene(scenes::kMultiplayer));
  // The code is used once: scene 3 joins it (and, with no services here, shows the failure).
  EXPECT_TRUE(h->StepUntilReal([&] { return Shows("No connection could be made. Try again."); }));
  EXPECT_EQ(Relay::joinCode, "");
  EXPECT_EQ(MultiPlayerManagerUI::Instance, popup);
}

TEST_F(ConnectionScreen, TheFirstPopupStaysAndALaterOneDestroysItself) {
  StartAtWave(1);
  MultiPlayerManagerUI* first = MultiPlayerManagerUI::Instance;
  TapCaption("Multiplayer");
  ASSERT_TRUE(StepUntilScene(scenes::kMultiplayer));
  TapCaption("Back to Menu");
  ASSERT_TRUE(StepUntilScene(scenes::kStart));
  // Coming back loads the start scene again with a popup of its own; two steps give it time to go,
  // leaving a count of 1.
  h->Step(2);
  EXPECT_EQ(MultiPlayerManagerUI::Instance, first);
  EXPECT_EQ(h->world().FindObjectsOfType<MultiPlayerManagerUI>().size(), 1u);
  first->EnableUI("ROOM42", "Bob#0042");
  h->Step();
  EXPECT_NE(ShownButton(h->world(), "Accept"), nullptr);
}

}  // namespace
