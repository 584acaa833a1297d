#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  ++version_;
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++version_;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  ++version_;
}

Vec3 Transform::position() const {
  const GameObject* p = owner_.parent();
  return p ? p->transform().TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const GameObject* p = owner_.parent();
  SetLocalPosition(p ? p->transform().InverseTransformPoint(world) : world);
}

float Transform::rotation() const {
  const GameObject* p = owner_.parent();
  return p ? p->transform().rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
  const GameObject* p = owner_.parent();
  SetLocalRotation(p ? degrees - p->transform().rotation() : degrees);
}

Vec3 Transform::lossyScale() const {
  const GameObject* p = owner_.parent();
  if (!p) return localScale_;
  Vec3 ps = p->transform().lossyScale();
  return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

Vec2 Transform::right() const { return Rotate({1.0f, 0.0f}, rotation()); }
Vec2 Transform::up() const { return Rotate({0.0f, 1.0f}, rotation()); }

Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 s = lossyScale();
  Vec2 v = Rotate({local.x * s.x, local.y * s.y}, rotation());
  Vec3 origin = position();
  return {origin.x + v.x, origin.y + v.y, origin.z + local.z * s.z};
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
  localPosition_ = parent ? parent->transform().InverseTransformPoint(target) : target;
  localRotation_ = parent ? degrees - parent->transform().rotation() : degrees;
}

}  // namespace engine
