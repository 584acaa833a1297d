#include "engine/render/ParticleEmitter.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

ParticleSettings ParticleEmitter::Preset(ParticleEffect effect) {
  ParticleSettings s;
  switch (effect) {
    case ParticleEffect::HealSparkle:
      s.shape = ParticleShape::Plus;
      s.startColor = Color::Rgb(140, 255, 140);
      s.endColor = Color::Rgb(255, 255, 160, 0);
      s.area = {0.8f, 1.0f};
      s.minVelocity = {-0.1f, 0.6f};
      s.maxVelocity = {0.1f, 1.2f};
      s.minLife = 0.5f;
      s.maxLife = 0.9f;
      s.minSize = 0.12f;
      s.maxSize = 0.2f;
      s.rate = 14.0f;
      s.burst = 6;
      s.duration = 1.0f;
      break;
    case ParticleEffect::Explosion:
      s.shape = ParticleShape::Square;
      s.startColor = Color::Rgb(255, 220, 90);
      s.endColor = Color::Rgb(120, 40, 20, 0);
      s.area = {0.2f, 0.2f};
      s.minVelocity = {-3.0f, -1.5f};
      s.maxVelocity = {3.0f, 3.5f};
      s.gravity = {0.0f, -4.0f};
      s.minLife = 0.3f;
      s.maxLife = 0.7f;
      s.minSize = 0.12f;
      s.maxSize = 0.3f;
      s.rate = 0.0f;
      s.burst = 40;
      s.duration = 0.01f;
      break;
    case ParticleEffect::Rain:
      s.shape = ParticleShape::Streak;
      s.startColor = Color::Rgb(170, 190, 255, 190);
      s.endColor = Color::Rgb(170, 190, 255, 120);
      s.area = {24.0f, 1.0f};
      s.minVelocity = {-1.5f, -14.0f};
      s.maxVelocity = {-1.0f, -11.0f};
      s.minLife = 0.8f;
      s.maxLife = 1.0f;
      s.minSize = 0.05f;
      s.maxSize = 0.06f;
      s.rate = 160.0f;
      break;
    case ParticleEffect::Snow:
      s.shape = ParticleShape::Square;
      s.startColor = Color::Rgb(250, 250, 255, 230);
      s.endColor = Color::Rgb(250, 250, 255, 160);
      s.area = {24.0f, 1.0f};
      s.minVelocity = {-0.6f, -1.6f};
      s.maxVelocity = {0.4f, -0.9f};
      s.minLife = 6.0f;
      s.maxLife = 8.0f;
      s.minSize = 0.08f;
      s.maxSize = 0.16f;
      s.rate = 40.0f;
      break;
  }
  return s;
}

void ParticleEmitter::Awake() {
  if (playOnAwake_) Play();
}

void ParticleEmitter::Play() {
  emitting_ = true;
  emitTime_ = 0.0f;
  owed_ = 0.0f;
  Spawn(settings.burst);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  float t = p.life > 0.0f ? Clamp01(p.age / p.life) : 1.0f;
  const Color& a = settings.startColor;
  const Color& b = settings.endColor;
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

void ParticleEmitter::Spawn(int count) {
  Vec2 origin = transform().position().xy();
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
  owed_ -= static_cast<float>(births);
  Spawn(births);
  if (settings.duration > 0.0f && emitTime_ >= settings.duration) emitting_ = false;
}

}  // namespace engine
