#include "battle/ProjectileLauncher.h"

#include <cmath>

#include "battle/Health.h"
#include "battle/PixelCharacter.h"
#include "battle/Projectile.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"

namespace Pelmar::CreatureRig {

using FigureRig::PixelCharacter;

namespace {

/// Whether `o` or one of its parents is to be destroyed at the end of the frame.
bool Going(const engine::GameObject* o) {
  for (; o; o = o->parent())
    if (o->pendingDestroy()) return true;
  return false;
}

}  // namespace

void ProjectileLauncher::Awake() {
  if (!fx) fx = GetComponent<PixelCharacter>();
}

float ProjectileLauncher::CalculateAngle(engine::Vec2 d) const {
  const float g = std::fabs(engine::Physics2D::gravity().y);
  const float r = d.Magnitude();
  // x sin 2a - y cos 2a = g x^2 / v^2 + y, solved for the lower arc.
  const float a = 0.5f * (std::asin(d.y / r) + std::asin((g * d.x * d.x / (speed * speed) + d.y) / r));
  return std::isnan(a) ? 45.0f : a * engine::kRad2Deg;
}

void ProjectileLauncher::Launch(Health& e, int damage) {
  const PixelCharacter* rig = fx.get();
  if (!rig) return;
  const bool bolt = rig->GetCharacterType() == PixelCharacter::CharacterType::Witch;
  if (!bolt && rig->GetCharacterType() != PixelCharacter::CharacterType::Archer) return;
  const std::size_t kind = bolt ? 1 : 0;
  const engine::ObjectTemplate& temp = projectileTemplates[kind];
  if (!temp) return;
  const engine::Vec2 local = muzzlePosition.size() > kind ? muzzlePosition[kind]
                                                          : (bolt ? engine::Vec2{0.3f, 0.0f} : engine::Vec2{});
  // The muzzle is the one in the weapon slot of the body the fighter kept.
  if (engine::GameObject* m = rig->Muzzle()) muzzle = m;
  if (Going(muzzle.get())) muzzle = nullptr;  // it went with a body the fighter dropped
  engine::GameObject* m = muzzle.get();
  engine::Vec2 from;
  if (m) {
    m->transform().SetLocalPosition({local.x, local.y, 0.0f});
    from = m->transform().position().xy();
  } else {
    // A shooting body made without a muzzle: the shot still goes, from the fighter itself.
    if (!reportedNoMuzzle_)
      engine::Debug::LogError("{} shoots without a \"MUZZLE\" in its weapon slot", gameObject().name());
    reportedNoMuzzle_ = true;
    const engine::Vec2 mirrored{local.x * static_cast<float>(rig->Facing()), local.y};
    from = transform().position().xy() + mirrored;
  }
  enemy = &e.gameObject();
  const float angle = CalculateAngle(e.transform().position().xy() - from);
  const bool right = rig->Facing() == 1;
  const float rotation = bolt ? (right ? 0.0f : 180.0f) : (right ? angle : 180.0f - angle);

  engine::GameObject* shot = temp.Reuse({from.x, from.y, zPos}, rotation);
  if (!shot) return;
  if (auto* p = shot->GetComponent<Projectile>()) {
    p->enemy = &e;
    p->SetDamage(damage);
  }
  if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->SetVelocity(shot->transform().right() * speed);
  if (bolt && launchFxTemplate) launchFxTemplate.Reuse({from.x, from.y, zPos}, rotation);
}

}  // namespace Pelmar::CreatureRig
