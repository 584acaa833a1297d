#pragma once
// The arrows and magic bolts of the battle's fighters as scene data.
#include "engine/Template.h"

namespace Pelmar::CreatureRig {
class ProjectileLauncher;
}

namespace scenes {

inline constexpr float kShotSpeed = 8.0f;       // launch speed of arrows and bolts, units per second
inline constexpr float kShotDepth = -80.0f;     // drawing depth of a projectile in flight

/// An arrow: its sprite, a body that gravity bends, its tip and a small burst where it ends.
const engine::ObjectTemplate& ArrowTemplate();
/// A magic bolt: its sprite on a body that flies straight, its tip and a burst where it ends.
const engine::ObjectTemplate& MagicBoltTemplate();
/// The flash at a witch's muzzle when a bolt leaves; it clears itself away.
const engine::ObjectTemplate& BoltFlashTemplate();
/// Gives a fighter's launcher the projectiles, the flash, the speed, depth and muzzle points.
void SetUpLauncher(Pelmar::CreatureRig::ProjectileLauncher& launcher);

}  // namespace scenes
