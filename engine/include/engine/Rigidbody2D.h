#pragma once
// A 2D physics body on a game object.
#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;

enum class RigidbodyType2D {
  Dynamic,    // moved by gravity, forces, velocity and collisions
  Kinematic,  // moved only by its velocity (and by code); pushes dynamic bodies, is not pushed
  Static,     // does not move unless code moves its object
};

enum class ForceMode2D { Force, Impulse };

/// Gives its object a Box2D body. Colliders on the object and below it are shapes of this body.
/// When code moves the object (its transform changes), the body jumps there before the next
/// step; after each step the object takes the body's position and rotation. Settings made
/// before the body exists are kept and applied when it is made.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  ~Rigidbody2D() override;
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D t);
  /// Linear velocity in units per second.
  Vec2 velocity() const;
  void SetVelocity(Vec2 v);
  /// Angular velocity in degrees per second.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Multiplier of the world's gravity on this body (dynamic only).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  /// Keeps the body from turning.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);
  /// Linear damping (slows the body down over time).
  float linearDrag() const { return linearDrag_; }
  void SetLinearDrag(float d);
  /// Mass from the colliders' shapes (density 1); 0 for kinematic and static bodies.
  float mass() const;
  /// The body's world position (that of the object after the last step or move).
  Vec2 position() const;
  /// Moves the body to `p` during the next step (kinematic bodies arrive by velocity, so they
  /// report triggers on their way; other bodies jump).
  void MovePosition(Vec2 p);
  /// Pushes a dynamic body: a force over the next step, or an impulse at once.
  void AddForce(Vec2 f, ForceMode2D mode = ForceMode2D::Force);
  /// False while a dynamic body sleeps.
  bool IsAwake() const;
  void WakeUp();

  /// The Box2D body (made on first use), for the physics layer.
  b2Body* EnsureBody();
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  void SyncToBody();
  void SyncFromBody();
  b2Body* body_ = nullptr;                    // owned by the Box2D world
  PhysicsWorld* listedIn_ = nullptr;          // the physics that steps this body, while it does
  std::size_t bodySlot_ = 0;                  // place in its list of bodies
  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;  // kind of body
  Vec2 velocity_{};                           // kept until the body exists
  float angularVelocity_ = 0.0f;              // degrees per second, kept until the body exists
  float gravityScale_ = 1.0f;                 // gravity multiplier
  bool freezeRotation_ = false;               // no turning
  float linearDrag_ = 0.0f;                   // linear damping
  bool hasMove_ = false;                      // MovePosition asked for
  Vec2 moveTarget_{};                         // where MovePosition goes
  Vec2 velocityBeforeMove_{};                 // restored after a MovePosition step
  bool restoreVelocity_ = false;              // a MovePosition step set the velocity
  unsigned syncedVersion_ = ~0u;              // transform version when body and object agreed
  Vec2 syncedPosition_{};                     // object position then
  float syncedRotation_ = 0.0f;               // object rotation then
};

}  // namespace engine
