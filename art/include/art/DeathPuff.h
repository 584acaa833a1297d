#pragma once
// The puff a fighter leaves when it falls: a cloud of grey smoke that swells and drifts up, with
// pale wisps rising out of it.
#include "engine/render/ParticleEmitter.h"

namespace art {

/// The smoke: one burst of soft grey squares that spread, rise slowly and thin out.
engine::ParticleSettings DeathPuffSmoke();
/// The wisps: a few pale crosses that float up out of the smoke and fade.
engine::ParticleSettings DeathPuffWisps();
/// Seconds from the burst until the last particle of either part is gone.
inline constexpr float kDeathPuffSeconds = 1.5f;

}  // namespace art
