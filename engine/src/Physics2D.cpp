/*
 * Drives Box2D one fixed step at a time: object placements go into the bodies before the step and
 * come back after it. Trigger contacts noted by the listener are merged with pairs found by
 * overlap tests between non-dynamic bodies. The merged set is compared with the one reported last
 * step, which decides between enter, stay and exit. Step calls the trigger hooks only after the
 * new set is in place, so they may change objects and colliders. The static queries at the end
 * look at the current world and do not wait for a step.
 */
#include "engine/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Collider2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr std::size_t kLookAhead = 8;  // bodies ahead of the one synced whose memory is fetched early
enum DispatchKind { kEnter, kStay, kExit };

// Null when the fixture's user data holds 0, which is why the callers test the result.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

PhysicsWorld* CurrentPhysics() {
  World* w = World::Current();
  return w ? &w->physics() : nullptr;
}
}  // namespace

/// Records touching trigger contacts while Box2D steps (and when it destroys fixtures).
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld& owner) : owner_(owner) {}
  void BeginContact(b2Contact* c) override {
    // One sensor is enough to make a trigger pair; contacts between two solid fixtures are not
    // recorded.
    if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) return;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (a && b) owner_.ContactBegan(a, b);
  }
  // Needs no sensor test: erasing a pair that was never recorded does nothing.
  void EndContact(b2Contact* c) override {
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (a && b) owner_.ContactEnded(a, b);
  }

 private:
  PhysicsWorld& owner_;  // where the contacts go
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
}

// The members are destroyed after this body runs, so the listener is unhooked first and no
// callback can reach maps that are already gone.
PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

// The lower id comes first, so ids 7 and 3 give the key {3, 7} whichever way round they arrive.
PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* a, const Collider2D* b) {
  return a->id() < b->id() ? PairKey{a->id(), b->id()} : PairKey{b->id(), a->id()};
}

// Uses the same order as KeyOf, so a belongs to the first id of the key and b to the second.
PhysicsWorld::Pair PhysicsWorld::PairOf(Collider2D* a, Collider2D* b) {
  return a->id() < b->id() ? Pair{a, b} : Pair{b, a};
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  if (rb->listedIn_) return;
  rb->listedIn_ = this;
  rb->bodySlot_ = bodies_.Add(rb);
  bodies_.SetReady(rb->bodySlot_, true);  // listed: worth fetching ahead
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  if (rb->listedIn_ != this) return;
  // bodySlot_ must still match the list here; SyncBodiesToObjects rewrites it whenever compaction
  // moves an entry.
  bodies_.Remove(rb->bodySlot_);
  rb->listedIn_ = nullptr;
}

void PhysicsWorld::AddCollider(Collider2D* c) {
  // Keeps each collider listed once, so calling this again for the same one is harmless.
  for (const auto& h : colliders_)
    if (h.get() == c) return;
  colliders_.emplace_back(c);
}

// Also sweeps out handles whose collider no longer exists.
void PhysicsWorld::RemoveCollider(Collider2D* c) {
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [c](const Handle<Collider2D>& h) { return !h || h.get() == c; }),
                   colliders_.end());
}

void PhysicsWorld::ContactBegan(Collider2D* a, Collider2D* b) { touching_[KeyOf(a, b)] = PairOf(a, b); }
void PhysicsWorld::ContactEnded(Collider2D* a, Collider2D* b) { touching_.erase(KeyOf(a, b)); }

// Reads the reported set, not the touching one: a contact that began inside Box2D counts only once
// Step has taken it over.
bool PhysicsWorld::InTriggerPair(const Collider2D* a, const Collider2D* b) const {
  return reported_.count(KeyOf(a, b)) > 0;
}

// Removes every pair of the collider from both maps before the first hook runs, because a hook may
// come back here or change the maps and upset a walk over them. Pairs found only in touching_ go
// silently, as no enter was sent for them.
void PhysicsWorld::ExitAllOf(Collider2D* c) {
  std::vector<Pair> ended;
  for (auto it = reported_.begin(); it != reported_.end();) {
    if (it->first.first == c->id() || it->first.second == c->id()) {
      ended.push_back(it->second);
      it = reported_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (it->first.first == c->id() || it->first.second == c->id()) it = touching_.erase(it);
    else ++it;
  }
  for (Pair& p : ended)
    if (p.a && p.b) Dispatch(kExit, p.a.get(), p.b.get());
}

void PhysicsWorld::SyncBodiesToObjects() {
  // Done before the size is read; each body that moves in the list learns its new slot.
  bodies_.Compact([](Rigidbody2D* rb, std::size_t slot) { rb->bodySlot_ = slot; });
  const std::size_t n = bodies_.size();
  for (std::size_t i = 0; i < n; ++i) {
    bodies_.FetchEarly(i + kLookAhead);
    if (Rigidbody2D* rb = bodies_[i]) rb->SyncToBody();
  }
  for (const auto& h : colliders_)
    if (Collider2D* c = h.get()) c->SyncOwnBody();
}

// Only bodies_ is read back; the entries of colliders_ are written before the step and not after
// it.
void PhysicsWorld::SyncObjectsToBodies() {
  const std::size_t n = bodies_.size();
  for (std::size_t i = 0; i < n; ++i) {
    bodies_.FetchEarly(i + kLookAhead);
    if (Rigidbody2D* rb = bodies_[i]) rb->SyncFromBody();
  }
}

std::map<PhysicsWorld::PairKey, PhysicsWorld::Pair> PhysicsWorld::KinematicPairs() {
  // Box2D makes no contact unless one body is dynamic; test those trigger pairs here.
  std::map<PairKey, Pair> out;
  struct Query : b2QueryCallback {
    b2Fixture* self = nullptr;
    std::vector<b2Fixture*> found;
    // Returning true keeps the query going, so every candidate is gathered and not just the first.
    bool ReportFixture(b2Fixture* f) override {
      if (f != self) found.push_back(f);
      return true;
    }
  };
  // Two triggers that overlap find each other from both sides; KeyOf turns both finds into one
  // entry.
  for (const auto& h : colliders_) {
    Collider2D* c = h.get();
    if (!c || !c->isTrigger() || !c->fixture()) continue;
    b2Fixture* fa = c->fixture();
    b2Body* ba = fa->GetBody();
    // Dynamic bodies are left to Box2D's own contacts. A disabled body must be skipped before
    // GetAABB, since its fixtures have no broad-phase boxes.
    if (ba->GetType() == b2_dynamicBody || !ba->IsEnabled()) continue;
    Query q;
    q.self = fa;
    // The query compares bounding boxes only, so its hits are candidates until b2TestOverlap has
    // compared the shapes.
    world_->QueryAABB(&q, fa->GetAABB(0));
    for (b2Fixture* fb : q.found) {
      b2Body* bb = fb->GetBody();
      if (bb == ba || bb->GetType() == b2_dynamicBody || !bb->IsEnabled()) continue;
      // Two static bodies never form a pair, even if one of them is a trigger.
      if (ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody) continue;
      Collider2D* other = ColliderOf(fb);
      if (!other) continue;
      if (b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, ba->GetTransform(), bb->GetTransform()))
        out[KeyOf(c, other)] = PairOf(c, other);
    }
  }
  return out;
}

// The order matters: overlap tests need the placements just copied in, and touching_ is complete
// only after Box2D has stepped.
void PhysicsWorld::Step(float dt) {
  SyncBodiesToObjects();
  std::map<PairKey, Pair> current = KinematicPairs();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  SyncObjectsToBodies();
  // Box2D announces a contact once when it begins, so pairs still held are copied in again each
  // step. emplace leaves a pair that KinematicPairs already found.
  for (const auto& [key, pair] : touching_)
    if (pair.a && pair.b) current.emplace(key, pair);

  struct Event {
    int kind;
    Pair pair;
  };
  // With {A, B} reported last step and {B, C} current, the events are exit A, stay B, enter C.
  std::vector<Event> events;
  for (const auto& [key, pair] : reported_)
    if (!current.count(key)) events.push_back({kExit, pair});
  for (const auto& [key, pair] : current)
    events.push_back({reported_.count(key) ? kStay : kEnter, pair});
  // Replaced before any hook runs, so InTriggerPair and ExitAllOf work on this step's pairs.
  reported_ = std::move(current);

  for (Event& e : events) {
    Collider2D* a = e.pair.a.get();
    Collider2D* b = e.pair.b.get();
    // An earlier hook in this loop may have destroyed one of the two.
    if (!a || !b) continue;
    // A hook may have ended the pair already (a collider disabled): then it has had its exit.
    if (e.kind != kExit && !reported_.count(KeyOf(a, b))) continue;
    Dispatch(e.kind, a, b);
  }
}

// Tells each collider's side about the other one. A side is the collider's own object plus, if its
// rigidbody sits on a different object, that object too.
void PhysicsWorld::Dispatch(int kind, Collider2D* a, Collider2D* b) {
  if (!dispatching_) return;
  auto tell = [kind](Collider2D* self, Collider2D* other) {
    std::vector<GameObject*> targets{&self->gameObject()};
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->gameObject() != targets[0])
      targets.push_back(&rb->gameObject());
    Handle<Collider2D> otherHandle(other);
    for (GameObject* o : targets) {
      std::vector<Handle<Component>> comps;
      // Handles are copied out first, since a hook may add components and so reallocate the list
      // being walked.
      for (const auto& c : o->components()) comps.emplace_back(c.get());
      for (auto& hc : comps) {
        Component* c = hc.get();
        Collider2D* oth = otherHandle.get();
        // Checked again before each call: once the other collider is gone, nobody further is told
        // about it.
        if (!c || !oth) continue;
        switch (kind) {
          case kEnter: c->OnTriggerEnter2D(*oth); break;
          case kStay: c->OnTriggerStay2D(*oth); break;
          default: c->OnTriggerExit2D(*oth); break;
        }
      }
    }
  };
  Handle<Collider2D> ha(a), hb(b);
  tell(a, b);
  if (ha && hb) tell(hb.get(), ha.get());
}

// ---- Physics2D ----

Vec2 Physics2D::gravity() {
  PhysicsWorld* p = CurrentPhysics();
  // Without a world this is the same value the PhysicsWorld constructor starts with.
  if (!p) return {0.0f, -9.81f};
  b2Vec2 g = p->b2().GetGravity();
  return {g.x, g.y};
}

void Physics2D::SetGravity(Vec2 g) {
  if (PhysicsWorld* p = CurrentPhysics()) p->b2().SetGravity({g.x, g.y});
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 pt) {
  std::vector<Collider2D*> out;
  World* w = World::Current();
  if (!w) return out;
  for (Collider2D* c : w->FindObjectsOfType<Collider2D>())
    if (c->fixture() && c->OverlapPoint(pt)) out.push_back(c);
  return out;
}

// Runs the full search and takes its first hit, so it costs as much as OverlapPointAll.
Collider2D* Physics2D::OverlapPoint(Vec2 p) {
  auto all = OverlapPointAll(p);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius) {
  std::vector<Collider2D*> out;
  World* w = World::Current();
  if (!w) return out;
  b2CircleShape circle;
  circle.m_radius = radius;
  // The circle's own centre stays at its local origin; this transform carries it to the wanted
  // place.
  b2Transform at(b2Vec2(centre.x, centre.y), b2Rot(0.0f));
  for (Collider2D* c : w->FindObjectsOfType<Collider2D>()) {
    b2Fixture* f = c->fixture();
    // Tests against the body's transform, not the object's.
    if (f && b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), at)) out.push_back(c);
  }
  return out;
}

}  // namespace engine
