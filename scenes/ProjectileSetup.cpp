/*
 * Makes the templates for arrows, bolts and their bursts, and loads them into a fighter's
 * launcher. Each template pairs a name with a function that fills an empty root object, so the
 * parts of a shot are described once and built per object. The two kinds of shot share one builder
 * and differ in sprite, glow, gravity and the isArrow flag. The templates are function-local
 * statics: they are made on first use and the same object is returned from then on.
 */
#include "scenes/ProjectileSetup.h"

#include "art/Art.h"
#include "art/Effects.h"
#include "battle/AutoDestroy.h"
#include "battle/Projectile.h"
#include "battle/ProjectileLauncher.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/FigureAnimation.h"

namespace scenes {

namespace {

using Pelmar::CreatureRig::AutoDestroy;
using Pelmar::CreatureRig::Projectile;

constexpr float kTipReach = 0.4f;  // from a projectile's centre to its tip

/// A burst of sparks that clears itself away.
engine::ObjectTemplate Burst(const char* name) {
  return engine::ObjectTemplate(name, [](engine::GameObject& root) {
    root.AddComponent<engine::ParticleEmitter>(art::Particles(art::ParticleEffect::Explosion))->settings.duration = 0.3f;
    // The lifetime runs 0.7 s past the emitter's 0.3 s duration, which leaves late sparks time to
    // fade.
    root.AddComponent<AutoDestroy>()->lifeTime = 1.0f;
  });
}

/// Where a projectile ends: one template for every shot, so that its bursts are kept and taken again.
const engine::ObjectTemplate& HitBurstTemplate() {
  static const engine::ObjectTemplate burst = Burst("HitBurst");
  return burst;
}

void BuildShot(engine::GameObject& root, bool arrow) {
  auto* sprite = root.AddComponent<engine::SpriteRenderer>(arrow ? art::kArrow : art::kMagicBolt);
  if (!arrow) {
    auto* glow = root.AddComponent<engine::Animator>();
    glow->SetController(LoopController(art::kMagicBolt, 4, 0.4f));
    sprite->animator = glow;
  }
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(arrow ? 1.0f : 0.0f);  // arrows arc, bolts fly straight
  body->SetFreezeRotation(true);               // the projectile turns its nose itself
  auto* shot = root.AddComponent<Projectile>();
  shot->isArrow = arrow;
  // The tip is a child 0.4 units along the root's x axis, so it keeps to the nose as the shot
  // turns.
  engine::GameObject* tip = root.world().CreateObject("Tip", &root);
  tip->transform().SetLocalPosition({kTipReach, 0.0f, 0.0f});
  shot->pointTransform = tip;
  shot->explosionTemplate = HitBurstTemplate();
}

}  // namespace

const engine::ObjectTemplate& ArrowTemplate() {
  static const engine::ObjectTemplate arrow("Arrow", [](engine::GameObject& root) { BuildShot(root, true); });
  return arrow;
}

const engine::ObjectTemplate& MagicBoltTemplate() {
  static const engine::ObjectTemplate bolt("MagicBolt", [](engine::GameObject& root) { BuildShot(root, false); });
  return bolt;
}

const engine::ObjectTemplate& BoltFlashTemplate() {
  static const engine::ObjectTemplate flash = Burst("BoltFlash");
  return flash;
}

void SetUpLauncher(Pelmar::CreatureRig::ProjectileLauncher& launcher) {
  // Index 0 is the arrow and index 1 the bolt; a new kind belongs at the end so that both keep
  // their index.
  launcher.projectileTemplates = {ArrowTemplate(), MagicBoltTemplate()};
  launcher.launchFxTemplate = BoltFlashTemplate();
  launcher.speed = kShotSpeed;
  launcher.zPos = kShotDepth;
  launcher.muzzlePosition = {{0.6f, 0.8f}, {0.6f, 0.8f}};
}

}  // namespace scenes
