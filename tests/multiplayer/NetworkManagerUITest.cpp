/*
 * Checks which of five screen objects NetworkManagerUI shows or hides as a connection attempt
 * starts, succeeds or fails. Build loads a scene with the objects in a given state, an operation
 * runs on the component, and Now reads the state back as a Screen to compare. The index in a
 * Screen, in objects and in the list of names must mean the same object throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "multiplayer/NetworkManagerUI.h"
#include "support/Harness.h"

namespace {

// Shown or hidden: _buttons, friends, connecting, connectingScreen, WaitScreen.
using Screen = std::array<bool, 5>;

struct ConnectionScreen : ::testing::Test {
  wgtest::Harness h;
  NetworkManagerUI* ui = nullptr;
  std::array<engine::GameObject*, 5> objects{};

  // The screen as the scene sets it before any attempt.
  void Build(Screen start) {
    // Loads a fresh scene and replaces ui and all five pointers, so one test can call it for each
    // case without state carrying over.
    h.LoadScene([this, start](engine::World& w) {
      ui = w.CreateObject("ConnectionScreen")->AddComponent<NetworkManagerUI>();
      const char* names[] = {"Buttons", "Friends", "Connecting", "ConnectingScreen", "WaitScreen"};
      for (int i = 0; i < 5; ++i) {
        objects[i] = w.CreateObject(names[i]);
        objects[i]->SetActive(start[i]);
      }
      ui->_buttons = objects[0];
      ui->friends = objects[1];
      ui->connecting = objects[2];
      ui->connectingScreen = objects[3];
      ui->WaitScreen = objects[4];
    });
  }
  Screen Now() const {
    Screen s{};
    for (int i = 0; i < 5; ++i) s[i] = objects[i]->activeSelf();
    return s;
  }
};

TEST_F(ConnectionScreen, EachOperationShowsAndHidesItsObjectsAndTwiceIsLikeOnce) {
  struct Case {
    const char* what;
    Screen start;
    std::function<void(NetworkManagerUI&)> op;
    Screen after;
  };
  // From this state init gives {false, false, true, true, false}: the first two are hidden, the
  // third is shown, and the last two keep what the scene set.
  const Screen before{true, true, false, true, false};
  const Screen oddStart{false, false, false, false, true};  // whatever the scene set is kept
  const Case cases[] = {
      {"init", before, &NetworkManagerUI::init, {false, false, true, true, false}},
      {"init keeps the screens", oddStart, &NetworkManagerUI::init, {false, false, true, false, true}},
      {"Connected", before, &NetworkManagerUI::Connected, {false, false, false, false, true}},
      {"ConnectionFailed", {false, false, true, true, false}, &NetworkManagerUI::ConnectionFailed,
       {true, true, false, true, false}},
      {"a failed attempt leaves the screens as they were", oddStart, &NetworkManagerUI::ConnectionFailed,
       {true, true, false, false, true}},
  };
  for (const Case& c : cases) {
    Build(c.start);
    c.op(*ui);
    EXPECT_EQ(Now(), c.after) << c.what;
    // Runs on the state the first call left, with no rebuild, so an operation that toggled its
    // objects would fail here.
    c.op(*ui);
    EXPECT_EQ(Now(), c.after) << c.what << ", twice";
  }
}

TEST_F(ConnectionScreen, AfterConnectingNoOperationBringsTheConnectionScreenBack) {
  Build({true, true, false, true, false});
  ui->init();
  ui->Connected();
  // By the table above this brings back the first two objects and hides the third, but leaves the
  // last two as Connected set them: 3 hidden, 4 shown.
  ui->ConnectionFailed();
  ui->init();
  EXPECT_FALSE(objects[3]->activeSelf());
  EXPECT_TRUE(objects[4]->activeSelf());
}

}  // namespace
