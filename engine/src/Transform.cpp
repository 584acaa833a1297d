#include "engine/Transform.h"

#include <cmath>

#include "engine/GameObject.h"

namespace engine {

// Setting what is already there is no change: nothing is placed again and nobody hears of it.
void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  const bool moved = p.x != localPosition_.x || p.y != localPosition_.y;
  localPosition_ = p;
  Invalidate(moved);
  ++version_;
}

void Transform::SetLocalRotation(float degrees) {
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  Invalidate(false);
  ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  Invalidate(false);
  ++version_;
}

namespace {

/// `v` turned by the angle whose cosine and sine are `axis`.
Vec2 Turn(Vec2 v, Vec2 axis) { return {v.x * axis.x - v.y * axis.y, v.x * axis.y + v.y * axis.x}; }

Vec2 Axis(float degrees) {
  if (degrees == 0.0f) return {1.0f, 0.0f};
  const float r = degrees * kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void Transform::Invalidate(bool moved) {
  // Counted before the stale check: a placement made stale by its own depth alone still moves
  // with its parent. Below a stale placement nothing was read since it was counted.
  if (moved && moves_) ++*moves_;
  if (stale_) return;
  stale_ = true;
  // Children that nobody placed since the last change and that count nothing are not visited.
  if (childrenStale_) return;
  bool quiet = true;
  for (GameObject* child : owner_.children()) {
    Transform& t = child->transform();
    t.Invalidate(true);
    quiet = quiet && !t.moves_;
  }
  childrenStale_ = quiet;
}

void Transform::ParentChanged() {
  if (const GameObject* p = owner_.parent()) p->transform().ChildMayListen();
  Invalidate(true);
}

void Transform::CountMovesIn(std::shared_ptr<unsigned> counter) {
  moves_ = std::move(counter);
  if (const GameObject* p = owner_.parent()) p->transform().ChildMayListen();
}

void Transform::Place() const {
  const GameObject* p = owner_.parent();
  if (!p) {
    placed_ = {localPosition_, localRotation_, localScale_, Axis(localRotation_)};
  } else {
    const Transform& parent = p->transform();
    parent.ChildMayListen();
    const WorldPlacement& up = parent.Placed();
    const Vec2 v = Turn({localPosition_.x * up.scale.x, localPosition_.y * up.scale.y}, up.axis);
    placed_.position = {up.position.x + v.x, up.position.y + v.y, up.position.z + localPosition_.z * up.scale.z};
    placed_.rotation = up.rotation + localRotation_;
    placed_.scale = {up.scale.x * localScale_.x, up.scale.y * localScale_.y, up.scale.z * localScale_.z};
    placed_.axis = Axis(placed_.rotation);
  }
  stale_ = false;
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* p = owner_.parent();
  SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

void Transform::SetRotation(float degrees) {
  const GameObject* p = owner_.parent();
  SetLocalRotation(p ? degrees - p->transform().rotation() : degrees);
}

Vec2 Transform::right() const { return Turn({1.0f, 0.0f}, Placed().axis); }
Vec2 Transform::up() const { return Turn({0.0f, 1.0f}, Placed().axis); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  const WorldPlacement& w = Placed();
  Vec2 v = Turn({local.x * w.scale.x, local.y * w.scale.y}, w.axis);
  return {w.position.x + v.x, w.position.y + v.y, w.position.z + local.z * w.scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 origin = position();
  Vec3 s = lossyScale();
  Vec2 v = Rotate({world.x - origin.x, world.y - origin.y}, -rotation());
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(world.z - origin.z, s.z)};
}

void Transform::SetPositionFromPhysics(Vec2 p, float degrees) {
  Vec3 world = position();
  const GameObject* parent = owner_.parent();
  Vec3 target{p.x, p.y, world.z};
  const Vec3 local = parent ? parent->transform().InverseTransformPoint(target) : target;
  const bool moved = local.x != localPosition_.x || local.y != localPosition_.y;
  const float turn = parent ? degrees - parent->transform().rotation() : degrees;
  if (!moved && turn == localRotation_ && local.z == localPosition_.z) return;  // a body at rest
  localPosition_ = local;
  localRotation_ = turn;
  Invalidate(moved);
}

}  // namespace engine
