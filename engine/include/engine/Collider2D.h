#pragma once
// 2D collision shapes: boxes and circles, solid or triggers.
#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Rigidbody2D;

/// A shape of the Rigidbody2D on its object or on the nearest parent that has one; without a
/// body the collider gets a static body of its own that follows its object when code moves
/// it. The shape is built, with the object's scale, when the collider is enabled and again
/// when its size, offset or trigger flag changes. A trigger collider does not collide: it
/// reports OnTriggerEnter2D / Stay2D / Exit2D to every component of both objects (and of the
/// body's object when that is a parent).
class Collider2D : public Component {
 public:
  /// Trigger colliders report overlaps instead of colliding.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  /// Centre of the shape in the object's local space.
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);
  /// The body component the shape belongs to (nullptr for a collider with its own static body).
  Rigidbody2D* attachedRigidbody() const;
  /// True when the world point lies in the shape.
  bool OverlapPoint(Vec2 worldPoint) const;
  /// True while this collider and `other` are in a reported trigger pair or touch as solids.
  bool IsTouching(const Collider2D& other) const;
  /// The shape's world-space bounding box (x, y is the lower-left corner).
  Rect bounds() const;
  /// Order of creation, used to keep trigger reports in a repeatable order.
  std::uint64_t id() const { return id_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Puts the shape on the body (made as needed); `exclude` is a body component being removed.
  void Attach(const Rigidbody2D* exclude = nullptr);
  /// Takes the shape off its body; with `reportExits` its trigger pairs end at once.
  void Detach(bool reportExits);
  b2Fixture* fixture() const { return fixture_; }

 protected:
  /// Builds the Box2D shape in the body's frame: `centre` and `angle` (radians) place the
  /// collider's centre, `scale` is the object's world scale. Returns the shape to copy.
  virtual const b2Shape& BuildShape(Vec2 centre, float angle, Vec2 scale) = 0;
  /// Rebuilds the shape after a change of its geometry.
  void Rebuild();

 private:
  friend class PhysicsWorld;
  void SyncOwnBody();
  static inline std::uint64_t nextId_ = 0;  // creation counter
  std::uint64_t id_ = ++nextId_;            // creation order
  bool isTrigger_ = false;                  // reports instead of colliding
  Vec2 offset_{};                           // shape centre, local space
  b2Fixture* fixture_ = nullptr;            // the shape on its body, while enabled
  b2Body* ownBody_ = nullptr;               // static body of a collider without a Rigidbody2D
  unsigned syncedVersion_ = ~0u;            // own body: transform version when they agreed
  Vec2 syncedPosition_{};                   // own body: object position then
  float syncedRotation_ = 0.0f;             // own body: object rotation then
};

/// An axis-aligned box (turned with its object).
class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;
  /// Width and height in the object's local units.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);

 protected:
  const b2Shape& BuildShape(Vec2 centre, float angle, Vec2 scale) override;

 private:
  struct Shape;
  Vec2 size_{1.0f, 1.0f};           // local units
  std::unique_ptr<Shape> shape_;    // the last built Box2D shape
};

/// A circle.
class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D();
  ~CircleCollider2D() override;
  /// Radius in the object's local units (scaled by the larger of its x and y scale).
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  const b2Shape& BuildShape(Vec2 centre, float angle, Vec2 scale) override;

 private:
  struct Shape;
  float radius_ = 0.5f;             // local units
  std::unique_ptr<Shape> shape_;    // the last built Box2D shape
};

}  // namespace engine
