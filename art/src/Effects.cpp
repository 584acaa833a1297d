/*
 * Maps each effect kind to its particle settings, and gives health bars their two shared colours.
 * Fields not named in a case keep the engine's defaults.
 */
#include "art/Effects.h"

namespace art {

engine::ParticleSettings Particles(ParticleEffect effect) {
  using engine::Color;
  using engine::ParticleShape;
  switch (effect) {
    case ParticleEffect::HealSparkle:
      return {.shape = ParticleShape::Plus, .startColor = Color::Rgb(140, 255, 140),
              .endColor = Color::Rgb(255, 255, 160, 0), .area = {0.8f, 1.0f}, .minVelocity = {-0.1f, 0.6f},
              .maxVelocity = {0.1f, 1.2f}, .minLife = 0.5f, .maxLife = 0.9f, .minSize = 0.12f, .maxSize = 0.2f,
              .rate = 14.0f, .burst = 6, .duration = 1.0f};
    case ParticleEffect::Explosion:
      // Everything comes from the burst of 40, since rate is 0; the downward gravity then bends
      // the sparks into arcs.
      return {.shape = ParticleShape::Square, .startColor = Color::Rgb(255, 220, 90),
              .endColor = Color::Rgb(120, 40, 20, 0), .area = {0.2f, 0.2f}, .minVelocity = {-3.0f, -1.5f},
              .maxVelocity = {3.0f, 3.5f}, .gravity = {0.0f, -4.0f}, .minLife = 0.3f, .maxLife = 0.7f,
              .minSize = 0.12f, .maxSize = 0.3f, .rate = 0.0f, .burst = 40, .duration = 0.01f};
    case ParticleEffect::Rain:
      // No duration or burst is set here. Speed and life together set the fall: from 11 * 0.8 =
      // 8.8 up to 14 units.
      return {.shape = ParticleShape::Streak, .startColor = Color::Rgb(170, 190, 255, 190),
              .endColor = Color::Rgb(170, 190, 255, 120), .area = {24.0f, 1.0f}, .minVelocity = {-1.5f, -14.0f},
              .maxVelocity = {-1.0f, -11.0f}, .minLife = 0.8f, .maxLife = 1.0f, .minSize = 0.05f,
              .maxSize = 0.06f, .rate = 160.0f};
    case ParticleEffect::Snow:
      // Slow flakes need long lives to fall a similar way, from 0.9 * 6 = 5.4 to 1.6 * 8 = 12.8
      // units.
      return {.shape = ParticleShape::Square, .startColor = Color::Rgb(250, 250, 255, 230),
              .endColor = Color::Rgb(250, 250, 255, 160), .area = {24.0f, 1.0f}, .minVelocity = {-0.6f, -1.6f},
              .maxVelocity = {0.4f, -0.9f}, .minLife = 6.0f, .maxLife = 8.0f, .minSize = 0.08f,
              .maxSize = 0.16f, .rate = 40.0f};
  }
  // Reached when no case matches, and returns default settings.
  return {};
}

void PaintHealthBar(engine::HealthBar& bar) {
  bar.fillColor = kHealthLeft;
  bar.backColor = kHealthLost;
}

}  // namespace art
