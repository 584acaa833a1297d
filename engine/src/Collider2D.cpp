/*
 * Ties a collider component to a Box2D fixture. Attach picks the body, has the subclass's
 * BuildShape supply the geometry and registers the collider with the PhysicsWorld; Detach takes it
 * all down again. A non-null fixture_ marks the attached state. Changes of size, radius or offset
 * pass through Rebuild, which replaces the fixture, while a collider without a rigidbody owns a
 * static body that SyncOwnBody moves after its transform.
 */
#include "engine/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/Physics2D.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kMinExtent = 0.001f;  // Box2D rejects empty shapes
}  // namespace

void Collider2D::SetIsTrigger(bool t) {
  if (t == isTrigger_) return;
  isTrigger_ = t;
  if (fixture_) {
    // A solid that becomes a trigger (or back) starts its pairs afresh.
    Detach(true);
    Attach();
  }
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Rebuild();
}

// A collider's own static body leaves its user data at zero, so the result is null for it as well
// as for a detached collider.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (!fixture_) return nullptr;
  return reinterpret_cast<Rigidbody2D*>(fixture_->GetBody()->GetUserData().pointer);
}

void Collider2D::OnEnable() { Attach(); }
void Collider2D::OnDisable() { Detach(true); }
void Collider2D::OnDestroy() { Detach(true); }

// Uses the nearest Rigidbody2D at or above this object, passing over exclude; with none found, the
// collider makes its own static body. Does nothing when already attached or not active and
// enabled.
void Collider2D::Attach(const Rigidbody2D* exclude) {
  if (fixture_ || !isActiveAndEnabled()) return;
  PhysicsWorld& pw = world().physics();
  Rigidbody2D* rb = nullptr;
  for (GameObject* o = &gameObject(); o && !rb; o = o->parent())
    for (Rigidbody2D* r : o->GetComponents<Rigidbody2D>())
      if (r != exclude) {
        rb = r;
        break;
      }
  Transform& t = transform();
  b2Body* body = nullptr;
  Vec2 framePos;
  float frameRot = 0.0f;
  if (rb) {
    body = rb->EnsureBody();
    framePos = rb->transform().position().xy();
    frameRot = rb->transform().rotation();
  } else {
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() * kDeg2Rad;
    ownBody_ = pw.b2().CreateBody(&def);
    body = ownBody_;
    framePos = p.xy();
    frameRot = t.rotation();
    syncedVersion_ = t.version();
    syncedPosition_ = framePos;
    syncedRotation_ = frameRot;
  }
  // The shape in the body's frame (position and rotation of the body's object, no scale).
  Vec3 centreWorld = t.TransformPoint({offset_.x, offset_.y, 0.0f});
  // Takes away the body's position, then its rotation. With the body at (10, 0) turned 90 degrees
  // and the centre at (10, 2), the difference (0, 2) becomes (2, 0).
  Vec2 local = Rotate(centreWorld.xy() - framePos, -frameRot);
  Vec3 s = t.lossyScale();
  const b2Shape& shape = BuildShape(local, (t.rotation() - frameRot) * kDeg2Rad, {std::fabs(s.x), std::fabs(s.y)});
  b2FixtureDef fd;
  fd.shape = &shape;
  fd.isSensor = isTrigger_;
  fd.density = 1.0f;
  fd.friction = 0.4f;
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  // CreateFixture copies the shape, so the subclass can reuse its one Shape object for the next
  // build.
  fixture_ = body->CreateFixture(&fd);
  pw.AddCollider(this);
}

void Collider2D::Detach(bool reportExits) {
  if (!fixture_) return;
  PhysicsWorld& pw = world().physics();
  if (reportExits) pw.ExitAllOf(this);
  // Read afresh after ExitAllOf, and cleared before DestroyFixture so that code reached through
  // the listener already finds this collider detached.
  if (b2Fixture* f = fixture_) {
    fixture_ = nullptr;
    f->GetBody()->DestroyFixture(f);  // Box2D ends its contacts (the listener hears it)
  }
  if (ownBody_) {
    pw.b2().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  pw.RemoveCollider(this);
}

void Collider2D::Rebuild() {
  if (!fixture_) return;
  Detach(false);  // pairs that still overlap go on as Stay
  Attach();
}

void Collider2D::SyncOwnBody() {
  if (!ownBody_) return;
  Transform& t = transform();
  Vec3 p = t.position();
  float r = t.rotation();
  if (t.version() == syncedVersion_ && p.xy() == syncedPosition_ && r == syncedRotation_) return;
  ownBody_->SetTransform({p.x, p.y}, r * kDeg2Rad);
  syncedVersion_ = t.version();
  syncedPosition_ = p.xy();
  syncedRotation_ = r;
}

bool Collider2D::OverlapPoint(Vec2 p) const { return fixture_ && fixture_->TestPoint({p.x, p.y}); }

bool Collider2D::IsTouching(const Collider2D& other) const {
  if (!fixture_ || !other.fixture_) return false;
  if (world().physics().InTriggerPair(this, &other)) return true;
  // The list covers the whole body, so both fixtures are compared, in either order since Box2D
  // decides which is A. A contact can exist while only the bounding boxes overlap, hence the
  // IsTouching test.
  for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    if ((c->GetFixtureA() == fixture_ && c->GetFixtureB() == other.fixture_) ||
        (c->GetFixtureB() == fixture_ && c->GetFixtureA() == other.fixture_))
      return true;
  }
  return false;
}

Rect Collider2D::bounds() const {
  if (!fixture_) {
    Vec3 p = transform().position();
    return {p.x, p.y, 0.0f, 0.0f};
  }
  b2AABB box;
  fixture_->GetShape()->ComputeAABB(&box, fixture_->GetBody()->GetTransform(), 0);
  return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y};
}

// ---- shapes ----

struct BoxCollider2D::Shape {
  b2PolygonShape polygon;  // the box
};

BoxCollider2D::BoxCollider2D() : shape_(std::make_unique<Shape>()) {}
BoxCollider2D::~BoxCollider2D() = default;

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  Rebuild();
}

const b2Shape& BoxCollider2D::BuildShape(Vec2 centre, float angle, Vec2 scale) {
  // SetAsBox takes half extents: size 2 at scale 3 gives 3, and size 0 is raised to 0.001.
  float hx = std::max(kMinExtent, std::fabs(size_.x * scale.x) * 0.5f);
  float hy = std::max(kMinExtent, std::fabs(size_.y * scale.y) * 0.5f);
  shape_->polygon.SetAsBox(hx, hy, {centre.x, centre.y}, angle);
  return shape_->polygon;
}

struct CircleCollider2D::Shape {
  b2CircleShape circle;  // the circle
};

CircleCollider2D::CircleCollider2D() : shape_(std::make_unique<Shape>()) {}
CircleCollider2D::~CircleCollider2D() = default;

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  Rebuild();
}

const b2Shape& CircleCollider2D::BuildShape(Vec2 centre, float, Vec2 scale) {
  shape_->circle.m_p.Set(centre.x, centre.y);
  // A circle can't be stretched, so the larger scale wins: radius 0.5 at scale (2, 3) gives 1.5.
  shape_->circle.m_radius = std::max(kMinExtent, std::fabs(radius_) * std::max(scale.x, scale.y));
  return shape_->circle;
}

}  // namespace engine
