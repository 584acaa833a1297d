/*
 * Each enable refills the countdown, which runs on unscaled time, so slowed game time doesn't
 * stretch it.
 */
#include "scenes/HidesAfter.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace scenes {

void HidesAfter::OnEnable() { left_ = seconds; }

void HidesAfter::Update() {
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0) gameObject().SetActive(false);
}

}  // namespace scenes
