#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <memory>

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

  /// World position (through every parent). The world placement is kept until this transform or
  /// one of its parents changes, so asking again costs nothing.
  Vec3 position() const { return Placed().position; }
  /// Moves the object so that its world position is `p`.
  void SetPosition(Vec3 p);
  /// World rotation in degrees.
  float rotation() const { return Placed().rotation; }
  void SetRotation(float degrees);
  /// Product of the scales down to this object.
  Vec3 lossyScale() const { return Placed().scale; }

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
  /// The object was moved under another parent (or to the top): its world placement and its
  /// children's are computed again.
  void ParentChanged();
  /// While set, `counter` goes up whenever the object's world x or y may have changed (its own
  /// local x or y, any change of a parent, a new parent); a change of its own depth, turn or
  /// scale alone does not count. Whoever keeps positions of many objects can tell by one number
  /// that none of them moved. nullptr stops the count.
  void CountMovesIn(std::shared_ptr<unsigned> counter);

 private:
  /// The world placement, computed from the parent's when something changed since last asked.
  struct WorldPlacement {
    Vec3 position{};
    float rotation = 0.0f;               // degrees
    Vec3 scale{1.0f, 1.0f, 1.0f};
    Vec2 axis{1.0f, 0.0f};               // cosine and sine of the rotation
  };
  const WorldPlacement& Placed() const {
    if (stale_) Place();
    return placed_;
  }
  void Place() const;
  /// Marks this placement and every child's below it as stale; `moved`: the world x or y of this
  /// object may have changed. A stale placement's children are stale too, so the walk stops there;
  /// so does it when every child is stale already and none counts its moves.
  void Invalidate(bool moved);
  /// A child may be placed now or count its moves: the next change tells the children again.
  void ChildMayListen() const { childrenStale_ = false; }

  GameObject& owner_;                   // the object this transform places
  Vec3 localPosition_{};                // relative to the parent
  float localRotation_ = 0.0f;          // degrees about z, relative to the parent
  Vec3 localScale_{1.0f, 1.0f, 1.0f};   // relative to the parent
  unsigned version_ = 0;                // bumped on every change made by code
  mutable WorldPlacement placed_;       // the world placement while fresh
  mutable bool stale_ = true;           // placed_ must be computed again
  mutable bool childrenStale_ = false;  // every child is stale and counts no moves
  std::shared_ptr<unsigned> moves_;     // counts the moves of the world x or y, when set
};

}  // namespace engine
