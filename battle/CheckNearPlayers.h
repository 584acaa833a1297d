#pragma once
// A fighter's trigger watch for nearby player units; it decides nothing.
#include "engine/Collider2D.h"
#include "engine/Component.h"

class Health;
class PlayerState;

/// Sits on both fighter templates. While another collider stays in the fighter's trigger it asks
/// whether that collider is tagged "player" and keeps no answer: targets come from the registry's
/// nearest-enemy query, so nothing here changes the fight.
class CheckNearPlayers : public engine::Component {
 public:
  engine::Handle<::PlayerState> PlayerState;  // the fighter's behaviour (not consulted)
  engine::Handle<Health> Wall;                // a wall (not consulted)
  bool isplayerNear = false;                  // never set

  void OnTriggerStay2D(engine::Collider2D& other) override;
};
