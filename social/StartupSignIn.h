#pragma once
// Signs the player in to the game services when the game starts.
#include "engine/Component.h"
#include "engine/Routine.h"

/// Runs ServiceAuthenticator::SignIn once when it starts and logs who the player is, or why the
/// services could not be reached.
class StartupSignIn : public engine::Component {
 public:
  void Start() override;
  /// True once the sign-in has ended, either way.
  bool done() const { return done_; }
  /// True when `world` holds no start-up sign-in or its sign-in has ended: who waits for the
  /// player's id can go on.
  static bool Finished(const engine::World& world);

 private:
  engine::Routine Run();
  bool done_ = false;
};
