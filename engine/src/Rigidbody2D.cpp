/*
 * Ties a Box2D body to an object's transform and settings. The body is made on first need, by
 * OnEnable or AddForce; until then the setters only store values, which EnsureBody hands over.
 * PhysicsWorld calls SyncToBody before each step and SyncFromBody after it, and the synced
 * placement they share tells a move made by code from one made by physics. Disabling keeps the
 * body, while destroying it first takes the colliders off.
 */
#include "engine/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/Collider2D.h"
#include "engine/Physics2D.h"
#include "engine/World.h"

namespace engine {

namespace {
b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  // Reached only by a value outside the three enumerators.
  return b2_dynamicBody;
}

// The colliders whose shapes belong to `rb`'s body now.
std::vector<Collider2D*> AttachedColliders(Rigidbody2D& rb) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true))
    if (c->fixture() && c->fixture()->GetBody() == rb.body()) out.push_back(c);
  return out;
}
}  // namespace

b2Body* Rigidbody2D::EnsureBody() {
  if (body_) return body_;
  Transform& t = transform();
  Vec3 p = t.position();
  b2BodyDef def;
  def.type = ToB2(type_);
  def.position.Set(p.x, p.y);
  // The engine keeps degrees and Box2D radians, so 180 becomes about 3.14; velocities are
  // converted alike.
  def.angle = t.rotation() * kDeg2Rad;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.linearDamping = linearDrag_;
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world().physics().b2().CreateBody(&def);
  // The body starts where the object is. Recording that keeps the first SyncToBody from taking it
  // for a move.
  syncedVersion_ = t.version();
  syncedPosition_ = p.xy();
  syncedRotation_ = t.rotation();
  world().physics().AddBody(this);
  return body_;
}

Rigidbody2D::~Rigidbody2D() {
  // One that never woke is not told of its end: it leaves the steps here.
  if (listedIn_) listedIn_->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
  EnsureBody();
  // A body kept from an earlier enable was switched off by OnDisable.
  body_->SetEnabled(true);
  // Colliders that were enabled before this body existed move onto it from their own bodies.
  for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(false))
    if (c->fixture() && c->fixture()->GetBody() != body_ && c->gameObject().GetComponentInParent<Rigidbody2D>() == this) {
      c->Detach(true);
      c->Attach();
    }
}

void Rigidbody2D::OnDisable() {
  if (!body_) return;
  // The exits go out now, while the pairs are still reported, instead of at the next physics step.
  for (Collider2D* c : AttachedColliders(*this)) world().physics().ExitAllOf(c);
  body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  if (listedIn_) listedIn_->RemoveBody(this);
  if (!body_) return;
  // Gathered while body_ is still set, because AttachedColliders compares against it. The
  // colliders must come off before DestroyBody, which destroys the fixtures left on the body.
  std::vector<Collider2D*> attached = AttachedColliders(*this);
  for (Collider2D* c : attached) c->Detach(true);
  world().physics().b2().DestroyBody(body_);
  body_ = nullptr;
  // Colliders that stay go back to bodies of their own (or a parent's body).
  for (Collider2D* c : attached)
    if (c->isActiveAndEnabled()) c->Attach(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  type_ = t;
  if (body_) body_->SetType(ToB2(t));
}

// Before there is a body this is the stored value; afterwards it is the body's live velocity.
Vec2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) {
    body_->SetLinearVelocity({v.x, v.y});
    // Setting zero does not wake a sleeping body.
    if (v.x != 0.0f || v.y != 0.0f) body_->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float d) {
  angularVelocity_ = d;
  if (body_) body_->SetAngularVelocity(d * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // A sleeping body is not simulated, so it would not respond to the new scale.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (body_) body_->SetFixedRotation(f);
}

void Rigidbody2D::SetLinearDrag(float d) {
  linearDrag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.0f; }

Vec2 Rigidbody2D::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

// Only records the target; the last call before a step wins, and SyncToBody applies it.
void Rigidbody2D::MovePosition(Vec2 p) {
  hasMove_ = true;
  moveTarget_ = p;
}

// Makes the body if needed, so a push given before OnEnable is not lost. A force acts over the
// next step, while an impulse changes velocity at once: 6 on a mass of 2 adds 3.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
  if (!EnsureBody()) return;
  if (mode == ForceMode2D::Force) body_->ApplyForceToCenter({f.x, f.y}, true);
  else body_->ApplyLinearImpulseToCenter({f.x, f.y}, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SyncToBody() {
  // A disabled body also keeps its pending move until it is enabled again.
  if (!body_ || !body_->IsEnabled()) return;
  Transform& t = transform();
  Vec3 p = t.position();
  float r = t.rotation();
  // The version alone is not enough: moving a parent changes this world placement without raising
  // the child's version.
  if (t.version() != syncedVersion_ || !(p.xy() == syncedPosition_) || r != syncedRotation_) {
    // Code moved the object: the body jumps there.
    body_->SetTransform({p.x, p.y}, r * kDeg2Rad);
    body_->SetAwake(true);
    syncedVersion_ = t.version();
    syncedPosition_ = p.xy();
    syncedRotation_ = r;
  }
  if (hasMove_) {
    hasMove_ = false;
    b2Vec2 now = body_->GetPosition();
    if (type_ == RigidbodyType2D::Kinematic && Time::fixedDeltaTime() > 0.0f) {
      velocityBeforeMove_ = velocity();
      float inv = 1.0f / Time::fixedDeltaTime();
      // The speed that covers the gap in one fixed step: 0.5 units at 0.02 s gives 25 units per
      // second. SyncFromBody puts the old velocity back.
      body_->SetLinearVelocity({(moveTarget_.x - now.x) * inv, (moveTarget_.y - now.y) * inv});
      restoreVelocity_ = true;
    } else {
      body_->SetTransform({moveTarget_.x, moveTarget_.y}, body_->GetAngle());
      body_->SetAwake(true);
    }
  }
}

void Rigidbody2D::SyncFromBody() {
  if (!body_ || !body_->IsEnabled()) return;
  // Comes before the static check, so the borrowed velocity does not outlive the step.
  if (restoreVelocity_) {
    restoreVelocity_ = false;
    body_->SetLinearVelocity({velocityBeforeMove_.x, velocityBeforeMove_.y});
  }
  if (type_ == RigidbodyType2D::Static) return;
  Transform& t = transform();
  b2Vec2 p = body_->GetPosition();
  t.SetPositionFromPhysics({p.x, p.y}, body_->GetAngle() * kRad2Deg);
  syncedVersion_ = t.version();
  // Read back from the transform, not taken from p: going through the parent's space can change
  // the last digits, which SyncToBody would see as a move.
  syncedPosition_ = t.position().xy();
  syncedRotation_ = t.rotation();
}

}  // namespace engine
