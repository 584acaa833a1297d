#pragma once
// The connection screen's states: before an attempt, connecting, connected (waiting for the
// battle) and failed. It only shows and hides the screen's objects; quick match and the friend
// challenge drive it.
#include "engine/Component.h"
#include "engine/Object.h"

/// One per scene 3.
class NetworkManagerUI : public engine::Component {
 public:
  /// The component of the current scene 3.
  static inline NetworkManagerUI* Instance = nullptr;
  engine::Handle<engine::GameObject> _buttons;          // the group of connection buttons
  engine::Handle<engine::GameObject> connectingScreen;  // the connection screen before the battle
  engine::Handle<engine::GameObject> WaitScreen;        // shown once connected, until the battle
  engine::Handle<engine::GameObject> connecting;        // the connecting indicator
  engine::Handle<engine::GameObject> friends;           // the friends list (the challenge starts there)

  /// An attempt begins: the buttons and friends go, the indicator shows.
  void init();
  /// Connected as host or client: only the wait screen shows.
  void Connected();
  /// The attempt failed: the buttons and friends come back, the indicator goes.
  void ConnectionFailed();

  void Awake() override;
};
