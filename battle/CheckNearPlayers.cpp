#include "battle/CheckNearPlayers.h"

#include "engine/GameObject.h"

void CheckNearPlayers::OnTriggerStay2D(engine::Collider2D& other) {
  // The answer is thrown away: a player unit close by changes nothing.
  [[maybe_unused]] const bool isPlayer = other.gameObject().CompareTag("player");
}
