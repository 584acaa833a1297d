#include "battle/Projectile.h"

#include <cmath>

#include "battle/Health.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Pelmar::CreatureRig {

namespace {

constexpr float kTurnRate = 0.5f;        // radians per second the nose dips along the flight
constexpr float kBodyWindow = 1.777f;    // height of a fighter's hit window above its marker
constexpr float kArrowReach = 1.3f;      // how far back along the arrow a fighter is still hit
constexpr float kWallWindow = 0.5f;      // half-width of a wall's window along the arrow
constexpr float kBoltWindow = 0.5f;      // width of a marker's window for a bolt's tip

}  // namespace

bool Projectile::Hits(bool arrow, bool wall, engine::Vec2 p, engine::Vec2 q, engine::Vec2 b) {
  if (!arrow) return b.x <= q.x && q.x <= b.x + kBoltWindow && (wall || (b.y <= q.y && q.y <= b.y + kBodyWindow));
  if (p.x == q.x) return false;  // an arrow standing on end crosses no x
  const float t = (b.x - q.x) / (p.x - q.x);
  if (wall) return std::fabs(t) <= kWallWindow;
  if (t < 0.0f || t > kArrowReach) return false;
  const float above = ((p.y - q.y) * t + q.y - b.y) / kBodyWindow;
  return above >= 0.0f && above <= kBodyWindow;
}

void Projectile::Update() {
  const float dt = engine::Time::deltaTime();
  lifeTimer += dt;
  const float turn = kTurnRate * dt * engine::kRad2Deg;
  transform().SetRotation(transform().rotation() + (transform().right().x > 0.0f ? -turn : turn));
  const bool expired = lifeTimer > lifeTime;

  Health* target = enemy.get();
  if (target) {
    const engine::Vec2 p = transform().position().xy();
    const engine::Vec2 q = pointTransform ? pointTransform->transform().position().xy() : p;
    const engine::Vec2 b = target->GetPositionBond()->transform().position().xy();
    if (Hits(isArrow, target->GetIswall(), p, q, b)) {
      End();
      target->Damage(static_cast<float>(damage));
      return;
    }
  }
  if (expired) End();
}

void Projectile::OnReuse() {
  lifeTimer = 0.0f;
  enemy = nullptr;
}

void Projectile::End() {
  const engine::Vec3 at = transform().position();
  if (explosionTemplate) explosionTemplate.Reuse(at, 0.0f, gameObject().parent());
  enemy = nullptr;
  engine::ObjectTemplate::Recycle(gameObject());
}

}  // namespace Pelmar::CreatureRig
