#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include "engine/Math.h"

namespace engine {

class GameObject;

/// The spatial part of a game object. Rotation is about the z axis, in degrees; z of the
/// position is the drawing depth (smaller is nearer).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  /// World position (through every parent).
  Vec3 position() const;
  /// Moves the object so that its world position is `p`.
  void SetPosition(Vec3 p);
  /// World rotation in degrees.
  float rotation() const;
  void SetRotation(float degrees);
  /// Product of the scales down to this object.
  Vec3 lossyScale() const;

  /// The object's rightward and upward axes in the world (unit length).
  Vec2 right() const;
  Vec2 up() const;

  /// A point in this object's local space expressed in world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  GameObject& gameObject() const { return owner_; }
  /// Called by the physics layer when a body moved the object; does not notify the body back.
  void SetPositionFromPhysics(Vec2 p, float degrees);
  /// Counts changes so that bodies and drawing can tell when the object was moved by code.
  unsigned version() const { return version_; }

 private:
  GameObject& owner_;                   // the object this transform places
  Vec3 localPosition_{};                // relative to the parent
  float localRotation_ = 0.0f;          // degrees about z, relative to the parent
  Vec3 localScale_{1.0f, 1.0f, 1.0f};   // relative to the parent
  unsigned version_ = 0;                // bumped on every change made by code
};

}  // namespace engine
