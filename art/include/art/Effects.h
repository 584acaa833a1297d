#pragma once
// The looks of the game's particle effects and health bars, given to the engine's emitters and
// bars by the scenes.
#include "engine/Math.h"
#include "engine/render/HealthBar.h"
#include "engine/render/ParticleEmitter.h"

namespace art {

/// The game's particle effects.
enum class ParticleEffect { HealSparkle, Explosion, Rain, Snow };

/// The settings of one of the game's particle effects.
engine::ParticleSettings Particles(ParticleEffect effect);

/// The health left on a fighter's or a wall's bar, and the health lost.
inline constexpr engine::Color kHealthLeft = engine::Color::Rgb(80, 220, 90);
inline constexpr engine::Color kHealthLost = engine::Color::Rgb(60, 20, 20);

/// Gives `bar` the game's health colours.
void PaintHealthBar(engine::HealthBar& bar);

}  // namespace art
