/*
 * Maintains the tree of game objects and the active state that flows down it. Each object caches
 * in activeAbove_ whether it and its ancestors are switched on; SetActive and SetParent refresh
 * that cache first and then tell the World, so its handlers see the final state. Lookups by name
 * walk the same child lists and skip objects that are no longer alive.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/World.h"

namespace engine {

bool detail::ComponentAlive(const Component* c) { return c->IsAlive(); }

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const { return activeAbove_ && IsAlive(); }

void GameObject::RefreshActive() {
  const bool above = activeSelf_ && (!parent_ || parent_->activeAbove_);
  // Children depend on this object only through activeAbove_, so an unchanged value ends the walk
  // here.
  if (above == activeAbove_) return;  // and so for everything below
  activeAbove_ = above;
  for (GameObject* child : children_) child->RefreshActive();
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_ || !IsAlive()) return;
  activeSelf_ = active;
  RefreshActive();
  world_.OnActiveChanged(*this);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  // The world pose must be read before the parent changes, because afterwards the same local
  // values give a different one.
  Vec3 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  bool wasActive = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  transform_.ParentChanged();
  RefreshActive();
  if (p) {
    p->children_.push_back(this);
    persistent_ = false;  // persistence belongs to roots
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
  }
  if (wasActive != activeInHierarchy()) world_.OnActiveChanged(*this);
}

// Goes down one level for each part: "A/B" takes the first live child named A, then looks for B
// under that one only, without trying a second A. An empty path gives null, not this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->IsAlive() && c->name_ == part) { next = c; break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindInDescendants(std::string_view name) const {
  for (GameObject* c : children_) {
    if (!c->IsAlive()) continue;
    if (c->name_ == name) return c;
    if (GameObject* g = c->FindInDescendants(name)) return g;
  }
  return nullptr;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

// Only the root's flag counts, so a child shares the answer of the tree it hangs in.
bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->persistent_;
}

void GameObject::Attach(std::unique_ptr<Component> c) { world_.AttachComponent(*this, std::move(c)); }

}  // namespace engine
