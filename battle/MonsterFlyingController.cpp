#include "battle/MonsterFlyingController.h"

#include "battle/Archer.h"
#include "battle/GameManager.h"
#include "battle/PixelMonster.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Time.h"

namespace Pelmar::CreatureRig {

namespace {

constexpr float kStandWish = 0.01f;  // a wish this short means: stop and face home

/// The fighters act: a battle runs, or this is an invade battle.
bool BattleRuns() {
  const GameManager* gm = GameManager::instance;
  return gm && (gm->isStart || gm->isInvade);
}

}  // namespace

void MonsterFlyingController::Awake() {
  initMaxSpeed = speedMax;
  FindParts();
}

void MonsterFlyingController::setArcher(Archer* a) {
  archer = a;
  isArcher = true;
}

void MonsterFlyingController::FindParts() {
  if (!pm) pm = GetComponent<PixelMonster>();
  if (!rb2d) rb2d = GetComponent<engine::Rigidbody2D>();
}

void MonsterFlyingController::Update() {
  if (!BattleRuns()) return;
  // The parts are all in place by the first frame that moves the fighter; a fighter without a
  // body or a physics body never gains one later, so it is not looked for again every frame.
  if (!partsFound_) {
    FindParts();
    partsFound_ = true;
  }
  PixelMonster* body = pm.get();
  if (body) {
    const float step = movingBlendTransitionSpeed * engine::Time::deltaTime();
    body->MovingBlend(engine::MoveTowards(body->MovingBlend(), inputMove.SqrMagnitude(), step));
    body->SpeedVertical(engine::MoveTowards(body->SpeedVertical(), inputMove.y, step));
  }
  Steer(body);
  Strike(body);
}

void MonsterFlyingController::Steer(PixelMonster* body) {
  const float dt = engine::Time::deltaTime();
  engine::Rigidbody2D* rb = rb2d.get();
  curVel = rb ? rb->velocity() : curVel;
  const float wish = inputMove.Magnitude();
  if (wish > kStandWish && !inputAttack) {
    isMoving = true;
    const engine::Vec2 target = inputMove.Normalized() * speedMax;
    curVel = engine::Vec2::MoveTowards(curVel, target, acc * dt);
    // Faster than the top speed (a slowing buff ended): shed the excess gradually.
    if (curVel.Magnitude() > speedMax)
      curVel = engine::Vec2::MoveTowards(curVel, target, brakeAcc * dt);
  } else {
    isMoving = false;
    curVel = engine::Vec2::MoveTowards(curVel, {}, brakeAcc * dt);
  }
  if (rb) rb->SetVelocity(curVel);

  if (body) {
    if (inputMove.SqrMagnitude() >= 1e-10f) body->Facing(inputMove.x < 0.0f ? -1 : 1);
    if (wish > 0.0f && wish <= kStandWish && !inputAttack) body->Facing(initFaceSideRight ? 1 : -1);
  }
  const engine::Vec3 at = transform().position();
  transform().SetPosition({at.x, at.y, DepthAt(at.y)});
}

void MonsterFlyingController::Strike(PixelMonster* body) {
  if (!body) return;
  const float x = transform().position().x;
  if (attackPos.x > x) body->Facing(1);
  if (attackPos.x < x) body->Facing(-1);
  if (isArcher) {
    // One shot animation per cycle: the next starts once the archer's shot has ended.
    Archer* a = archer.get();
    if (!a || !inputAttack || (a->IsAttacking() && a->IsStartAttack())) return;
    a->SetIsStartAttack();
    body->Attack();
    return;
  }
  if (inputAttack)
    body->Attack();
  else
    body->AttackEnd();
}

}  // namespace Pelmar::CreatureRig
