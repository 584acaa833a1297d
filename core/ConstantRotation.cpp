/*
 * Scales the turn by frame time, so its speed is independent of the frame rate.
 */
#include "core/ConstantRotation.h"

#include "engine/Time.h"

void ConstantRotation::Update() {
  transform().SetLocalRotation(transform().localRotation() + speed.z * engine::Time::deltaTime());
}
