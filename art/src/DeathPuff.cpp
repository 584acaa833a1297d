/*
 * Settings for two short particle effects, a wide burst of greyish squares and a narrower stream
 * of pale plus shapes that rises faster; both fade to full transparency.
 */
#include "art/DeathPuff.h"

namespace art {

engine::ParticleSettings DeathPuffSmoke() {
  using engine::Color;
  // With rate 0 all 26 particles come from the burst, so burst and maxParticles belong together.
  return {.shape = engine::ParticleShape::Square, .startColor = Color::Rgb(205, 200, 215, 230),
          .endColor = Color::Rgb(120, 110, 135, 0), .area = {0.7f, 0.5f}, .minVelocity = {-0.9f, 0.2f},
          .maxVelocity = {0.9f, 1.1f}, .gravity = {0.0f, 0.4f}, .minLife = 0.6f, .maxLife = 1.0f,
          .minSize = 0.18f, .maxSize = 0.34f, .rate = 0.0f, .burst = 26, .duration = 0.01f, .maxParticles = 26};
}

engine::ParticleSettings DeathPuffWisps() {
  using engine::Color;
  // The burst of 5 plus 12 * 0.3 = 3.6 from the rate stays under the cap of 12.
  return {.shape = engine::ParticleShape::Plus, .startColor = Color::Rgb(240, 245, 255, 240),
          .endColor = Color::Rgb(190, 210, 255, 0), .area = {0.5f, 0.4f}, .minVelocity = {-0.2f, 1.2f},
          .maxVelocity = {0.2f, 2.0f}, .minLife = 0.7f, .maxLife = 1.1f, .minSize = 0.1f, .maxSize = 0.16f,
          .rate = 12.0f, .burst = 5, .duration = 0.3f, .maxParticles = 12};
}

}  // namespace art
