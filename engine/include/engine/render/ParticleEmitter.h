#pragma once
// Simple particle effects: the emitter gives birth to particles by its settings and moves them in
// game time (they stand still while the game is paused); the presentation layer draws them.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// How one particle is drawn: a square, a streak along its velocity, or a small plus.
enum class ParticleShape { Square, Streak, Plus };

struct Particle {
  Vec2 position;     // world units
  Vec2 velocity;     // world units per second
  float age = 0;     // seconds lived
  float life = 1;    // seconds it lives
  float size = 0.1f; // world units across
};

/// Settings of an effect (the game's own effects are game data).
struct ParticleSettings {
  ParticleShape shape = ParticleShape::Square;  // how a particle looks
  Color startColor = Color::White();            // colour when born
  Color endColor = Color::Clear();              // colour when it dies (blended by age)
  Vec2 area{0.5f, 0.5f};                        // size of the box around the object where they are born
  Vec2 minVelocity{-1, -1};                     // range of the birth velocity
  Vec2 maxVelocity{1, 1};
  Vec2 gravity{0, 0};                           // acceleration, world units per second squared
  float minLife = 0.5f, maxLife = 1.0f;         // range of the life in seconds
  float minSize = 0.08f, maxSize = 0.16f;       // range of the size in world units
  float rate = 20.0f;                           // births per second while emitting
  int burst = 0;                                // births at once when played
  float duration = 0.0f;                        // seconds of emitting when played; 0 = until stopped
  int maxParticles = 500;                       // births beyond this are skipped
};

class ParticleEmitter : public Component {
 public:
  ParticleEmitter() = default;
  /// An emitter of `effect`; it starts emitting when its object wakes if `playOnAwake`.
  explicit ParticleEmitter(const ParticleSettings& effect, bool playOnAwake = true)
      : settings(effect), playOnAwake_(playOnAwake) {}

  /// Starts emitting (and fires the burst).
  void Play();
  /// Stops new births; living particles run out their lives.
  void Stop() { emitting_ = false; }
  bool isEmitting() const { return emitting_; }
  /// Emitting, or particles still alive.
  bool isAlive() const { return emitting_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Colour of a particle at its age.
  Color ColorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;
  void OnDisable() override { particles_.clear(); }
  void OnReuse() override;

  ParticleSettings settings;  // what the effect does

 private:
  void Spawn(int count);
  std::vector<Particle> particles_;  // living particles, world space
  bool playOnAwake_ = true;          // starts emitting when the object wakes
  bool emitting_ = false;            // births continue
  float emitTime_ = 0.0f;            // seconds emitted since Play
  float owed_ = 0.0f;                // fractional births carried to the next frame
};

}  // namespace engine
