/*
 * Simulates particles that are born in a burst and then at a steady rate. Play resets the clocks
 * and spawns the burst; Update moves and ages the living, removes the expired and only then spawns
 * new ones. Particles already alive keep moving after emission stops. Both spawn paths go through
 * Spawn, which drops births beyond maxParticles.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

void ParticleEmitter::Awake() {
  if (playOnAwake_) Play();
}

void ParticleEmitter::OnReuse() {
  particles_.clear();
  emitting_ = false;
  if (playOnAwake_) Play();
}

void ParticleEmitter::Play() {
  emitting_ = true;
  emitTime_ = 0.0f;
  owed_ = 0.0f;
  Spawn(settings.burst);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  // A particle without a lifetime counts as finished and takes the end colour, which also avoids a
  // division by zero.
  float t = p.life > 0.0f ? Clamp01(p.age / p.life) : 1.0f;
  const Color& a = settings.startColor;
  const Color& b = settings.endColor;
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void ParticleEmitter::Spawn(int count) {
  if (count <= 0) return;
  Vec2 origin = transform().position().xy();
  // Room for the whole burst at once, not one growth after another.
  const std::size_t cap = static_cast<std::size_t>(std::max(settings.maxParticles, 0));
  const std::size_t need = std::min(particles_.size() + static_cast<std::size_t>(count), cap);
  // Doubles the capacity within the cap, or goes straight to need if that is larger: capacity 8,
  // cap 20 and need 9 reserve 16.
  if (need > particles_.capacity()) particles_.reserve(std::max(need, std::min(2 * particles_.capacity(), cap)));
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
    Particle p;
    p.position = origin + Vec2{Random::Range(-0.5f, 0.5f) * settings.area.x, Random::Range(-0.5f, 0.5f) * settings.area.y};
    p.velocity = {Random::Range(settings.minVelocity.x, settings.maxVelocity.x),
                  Random::Range(settings.minVelocity.y, settings.maxVelocity.y)};
    p.life = Random::Range(settings.minLife, settings.maxLife);
    p.size = Random::Range(settings.minSize, settings.maxSize);
    particles_.push_back(p);
  }
}

void ParticleEmitter::Update() {
  float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.velocity += settings.gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  emitTime_ += dt;
  owed_ += settings.rate * dt;
  int births = static_cast<int>(owed_);
  // Carries the fraction to the next frame: a rate of 50 at dt 0.03 owes 1.5, so one is born and
  // 0.5 stays owed.
  owed_ -= static_cast<float>(births);
  Spawn(births);
  if (settings.duration > 0.0f && emitTime_ >= settings.duration) emitting_ = false;
}

}  // namespace engine
