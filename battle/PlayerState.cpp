#include "battle/PlayerState.h"

#include <algorithm>

#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/ProjectileLauncher.h"
#include "battle/SpawnManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

using Pelmar::CreatureRig::MonsterFlyingController;
using Pelmar::FigureRig::PixelCharacter;

namespace {

constexpr float kStandWish = 0.01f;  // the mover brakes to a stop on a wish this short
constexpr float kSliver = 0.05f;     // the shortest way the limits leave that is still a wish

/// How far the fighter slides when it stops from its top speed.
float BrakingDistance(const MonsterFlyingController* mover) {
  if (!mover || mover->brakeAcc <= 0.0f) return kSliver;
  return std::max(kSliver, mover->speedMax * mover->speedMax / (2.0f * mover->brakeAcc));
}

engine::Vec2 Position(const engine::GameObject& o) { return o.transform().position().xy(); }

}  // namespace

void PlayerState::Start() { init(); }

void PlayerState::OnDestroy() {
  if (SpawnManager* registry = SpawnManager::Instance) registry->RemovePosition(*this);
}

bool PlayerState::IsRanged() const {
  const PixelCharacter* rig = pixelCharacter.get();
  if (!rig) return false;
  const auto kind = rig->GetCharacterType();
  return kind == PixelCharacter::CharacterType::Archer || kind == PixelCharacter::CharacterType::Witch;
}

void PlayerState::init() {
  pixelCharacter = GetComponent<PixelCharacter>();
  if (!controllerFlying) controllerFlying = GetComponent<MonsterFlyingController>();
  if (!projectileLauncher) projectileLauncher = GetComponent<Pelmar::CreatureRig::ProjectileLauncher>();
  const bool ranged = IsRanged();
  const std::size_t i = ranged ? 1 : 0;
  offsetlow = offsetlows[i];
  // The spread makes fighters of one kind stop at different distances.
  offsetHigh = offsetHighs[i] + (ranged ? engine::Random::Range(-5.0f, 1.0f) : engine::Random::Range(-0.2f, 0.4f));
  isInvade = GameManager::instance && GameManager::instance->isInvade;
}

void PlayerState::Update() {
  if (currentstate == State::dead) return;
  SpawnManager* registry = SpawnManager::Instance;
  if (!registry) return;
  Check();
  if (Health* target = enemy.get())
    Move(target->gameObject());
  else
    Move(registry->GetPose(*this));
}

void PlayerState::Check() {
  const SpawnManager* registry = SpawnManager::Instance;
  if (!registry) return;
  Health* nearest = registry->GetNearestPlayer(isPlayer, gameObject());
  if (nearest) {
    const float x = nearest->transform().position().x;
    if (x >= leftLimitX && x <= rightLimitX) {
      enemy = nearest;
      return;
    }
  }
  if (isInvade)
    enemy = isPlayer ? registry->GetWall() : nullptr;
  else
    enemy = isPlayer ? registry->GetOtherWall() : registry->GetWall();
}

engine::Vec2 PlayerState::CheckBond(engine::Vec2 dir) const {
  const engine::Vec2 at = Position(gameObject());
  if (at.x <= leftLimitX) {
    if (dir.x < 0.0f) dir.x = 0.0f;
  } else if (at.x >= rightLimitX) {
    if (dir.x > 0.0f) dir.x = 0.0f;
  }
  if (at.y <= LowerLimitY) {
    if (dir.y < 0.0f) dir.y = 0.0f;
  } else if (at.y >= upperLimitY) {
    if (dir.y > 0.0f) dir.y = 0.0f;
  }
  return dir;
}

engine::Vec2 PlayerState::Wish(engine::Vec2 way) const {
  // What the limits leave of the way to a goal beyond them can be a sliver (a slot just above the
  // field's edge); as a full-speed wish it would walk the fighter to and fro on the spot. A sliver
  // shorter than the fighter needs to brake is no wish.
  const engine::Vec2 bounded = CheckBond(way);
  if (bounded != way && bounded.Magnitude() < BrakingDistance(controllerFlying.get())) return {};
  return bounded.Normalized();
}

void PlayerState::Move(const engine::GameObject& target) {
  const engine::Vec2 own = Position(gameObject());
  const engine::Vec2 goal = Position(target);
  engine::Vec2 dir = Wish(goal - own);
  bool attack = false;
  if (own.x >= leftLimitX && own.x <= rightLimitX) {
    const float d = engine::Vec2::Distance(own, goal);
    if (d < offsetlow) {
      dir = -dir;  // too close: back off, still striking
      attack = true;
    } else if (d <= offsetHigh) {
      if (IsRanged() && std::fabs(goal.y - own.y) >= attackYlimit) {
        dir = engine::Vec2{0.0f, dir.y}.Normalized();  // line up first
      } else {
        dir = {goal.x < own.x ? -kStandWish : kStandWish, 0.0f};  // stand, facing the target
        attack = true;
      }
    }
  }
  Attack(attack, goal);
  SetMove(dir);
}

void PlayerState::Move(engine::Vec2 point) {
  const engine::Vec2 own = Position(gameObject());
  const engine::Vec2 dir = Wish(point - own);
  if (engine::Vec2::Distance(own, point) >= offsetlow && dir != engine::Vec2{}) {
    Attack(false, point);
    SetMove(dir);
    return;
  }
  // There, or as near as the limits let it: it stands facing its home side. The point it looks
  // at lies that way too, or the mover would turn it to face the slot.
  const MonsterFlyingController* mover = controllerFlying.get();
  const float home = mover && !mover->initFaceSideRight ? -1.0f : 1.0f;
  Attack(false, own + engine::Vec2{home, 0.0f});
  SetMove({kStandWish, 0.0f});
}

void PlayerState::SetMove(engine::Vec2 dir) {
  if (MonsterFlyingController* mover = controllerFlying.get()) mover->setInputMove(dir);
}

void PlayerState::Attack(bool inputAttack, engine::Vec2 attackPos) {
  MonsterFlyingController* mover = controllerFlying.get();
  if (!mover) return;
  isAttck = true;
  mover->setInputAttack(inputAttack, attackPos);
}

void PlayerState::AttackAnimation() {
  if (currentstate == State::dead || !isAttck) return;
  PixelCharacter* rig = pixelCharacter.get();
  if (!rig) return;
  rig->PlaySound();
  const int damage = isPlayer ? rig->GetDamageWithSkill() : rig->GetDamage();
  Health* target = enemy.get();
  if (!target) return;
  if (!IsRanged()) {
    // A target that stepped out of reach by the hit frame is not hit.
    if (engine::Vec2::Distance(Position(gameObject()), Position(target->gameObject())) <= offsetHigh)
      target->Damage(static_cast<float>(damage));
    return;
  }
  if (auto* launcher = projectileLauncher.get()) launcher->Launch(*target, damage);
}

void PlayerState::ChangeState() {
  currentstate = State::dead;
  Attack(false, Position(gameObject()));
  SetMove({});
  if (SpawnManager* registry = SpawnManager::Instance) registry->RemovePosition(*this);
}
