/*
 * Fixes the end time on the first update, then recycles the object once game time reaches it.
 */
#include "battle/AutoDestroy.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace Pelmar::CreatureRig {

void AutoDestroy::Update() {
  const double now = engine::Time::time();
  if (!counting_) {
    counting_ = true;
    endsAt_ = now + lifeTime;
  }
  // The tiny tolerance accepts a time that rounding left just short.
  if (now + 1e-9 >= endsAt_) engine::ObjectTemplate::Recycle(gameObject());
}

}  // namespace Pelmar::CreatureRig
