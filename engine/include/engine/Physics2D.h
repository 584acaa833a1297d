#pragma once
// 2D physics on Box2D 2.4: one Box2D world per engine World, stepped in the fixed-step loop
// after the components' FixedUpdate. Bodies follow their objects when code moves them and the
// objects follow the bodies after each step. Trigger contacts are collected while Box2D steps
// and reported to the components only after the step.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SlotList.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;

/// Physics queries and settings of the current world.
class Physics2D {
 public:
  /// The world's gravity in units per second squared; (0, -9.81) unless set.
  static Vec2 gravity();
  static void SetGravity(Vec2 g);
  /// The first enabled collider whose shape holds the world point, or nullptr.
  static Collider2D* OverlapPoint(Vec2 p);
  /// Every enabled collider whose shape holds the world point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(Vec2 p);
  /// Every enabled collider whose shape overlaps the circle, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius);
};

/// The physics state of one World (owned by it). Components and the world use it; game code
/// uses Physics2D, Rigidbody2D and the colliders.
///
/// Trigger pairs (a trigger collider overlapping another collider) come from two sources:
///  - Box2D's own contacts, for every pair with at least one dynamic body, recorded by a
///    b2ContactListener while Box2D steps;
///  - an overlap test that this class runs before each Box2D step for the pairs Box2D never
///    makes contacts for: a trigger on a kinematic or static body against a collider on a
///    kinematic or static body (not both static), so kinematic fighters and projectiles see
///    each other and the static colliders of the scene.
/// After the step the pairs are compared with those of the step before: new pairs hear
/// OnTriggerEnter2D, continuing ones OnTriggerStay2D, ended ones OnTriggerExit2D. A collider
/// that is disabled or destroyed while in a pair sends the exits at once.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  b2World& b2() { return *world_; }
  /// One fixed step of `dt` game seconds: bodies take the positions code gave their objects,
  /// Box2D steps, objects take the bodies' positions, the trigger hooks run.
  void Step(float dt);
  /// From now on no trigger hook runs (the world is being torn down).
  void StopDispatching() { dispatching_ = false; }

  // Used by the physics components.
  void AddBody(Rigidbody2D* rb);
  /// Takes a body component off the steps (when it is destroyed).
  void RemoveBody(Rigidbody2D* rb);
  void AddCollider(Collider2D* c);
  void RemoveCollider(Collider2D* c);
  /// Ends every trigger pair of `c` now and tells both sides.
  void ExitAllOf(Collider2D* c);
  /// Records the start / end of a touching trigger contact (from the contact listener).
  void ContactBegan(Collider2D* a, Collider2D* b);
  void ContactEnded(Collider2D* a, Collider2D* b);
  /// True while `a` and `b` are in a reported trigger pair.
  bool InTriggerPair(const Collider2D* a, const Collider2D* b) const;

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Handle<Collider2D> a;  // the collider with the lower id
    Handle<Collider2D> b;  // the other one
  };
  static PairKey KeyOf(const Collider2D* a, const Collider2D* b);
  static Pair PairOf(Collider2D* a, Collider2D* b);
  void SyncBodiesToObjects();
  void SyncObjectsToBodies();
  std::map<PairKey, Pair> KinematicPairs();
  void Dispatch(int kind, Collider2D* a, Collider2D* b);

  class Listener;
  std::unique_ptr<b2World> world_;           // the Box2D world
  std::unique_ptr<Listener> listener_;       // records contacts during Box2D's step
  detail::SlotList<Rigidbody2D*> bodies_;    // every body component with a body, creation order
  std::vector<Handle<Collider2D>> colliders_;  // every collider with a fixture, attach order
  std::map<PairKey, Pair> touching_;         // trigger pairs Box2D reports touching now
  std::map<PairKey, Pair> reported_;         // pairs told to the components (entered)
  bool dispatching_ = true;                  // false while the world is torn down
};

}  // namespace engine
