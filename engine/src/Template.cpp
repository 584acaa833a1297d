/*
 * Makes objects from a stored builder and lets them be used again. Reuse takes a switched-off
 * object from the kept list, or builds one marked with Recyclable; Recycle follows that mark back
 * to the list. An object without a mark, or whose list is gone, is destroyed instead.
 */
#include "engine/Template.h"

#include "engine/Recyclable.h"
#include "engine/World.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Builder build)
    : data_(std::make_shared<Data>(Data{std::move(name), std::move(build)})) {}

const std::string& ObjectTemplate::name() const {
  static const std::string kEmpty;
  return data_ ? data_->name : kEmpty;
}

GameObject* ObjectTemplate::Build(Vec3 position, float rotation, GameObject* parent, bool recyclable) const {
  World& w = *World::Current();
  // Holds back Awake and OnEnable until EndBuild, when the builder has added everything.
  w.BeginBuild();
  GameObject* root = w.CreateObject(data_->name, parent);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  if (data_->build) data_->build(*root);
  if (recyclable) root->AddComponent<Recyclable>()->kept = data_->kept;
  w.EndBuild();
  // Hooks run by EndBuild may have destroyed the object.
  return root->IsAlive() ? root : nullptr;
}

GameObject* ObjectTemplate::Instantiate(Vec3 position, float rotation, GameObject* parent) const {
  if (!data_) return nullptr;
  return Build(position, rotation, parent, false);
}

// Sets no position or rotation, so the placement is whatever creation and the builder give it.
GameObject* ObjectTemplate::InstantiateUnder(GameObject* parent) const {
  if (!data_) return nullptr;
  World& w = *World::Current();
  w.BeginBuild();
  GameObject* root = w.CreateObject(data_->name, parent);
  if (data_->build) data_->build(*root);
  w.EndBuild();
  return root->IsAlive() ? root : nullptr;
}

GameObject* ObjectTemplate::Reuse(Vec3 position, float rotation, GameObject* parent) const {
  if (!data_) return nullptr;
  World& w = *World::Current();
  Kept& kept = *data_->kept;
  while (!kept.empty()) {
    // The object given back last is taken first.
    GameObject* o = kept.back().get();
    kept.pop_back();
    // Objects of a world gone or going, or switched on again by someone else, are not taken.
    if (!o || &o->world() != &w || o->pendingDestroy() || o->activeSelf()) continue;
    if (o->parent() != parent) o->SetParent(parent, false);
    o->transform().SetPosition(position);
    o->transform().SetRotation(rotation);
    // Comes after parent and placement are set, since it runs OnReuse and OnEnable.
    w.Revive(*o);
    return o->IsAlive() ? o : nullptr;
  }
  return Build(position, rotation, parent, true);
}

void ObjectTemplate::Recycle(GameObject& object) {
  if (!object.IsAlive() || object.pendingDestroy()) return;
  auto* mark = object.GetComponent<Recyclable>();
  std::shared_ptr<Kept> kept = mark ? mark->kept.lock() : nullptr;
  if (!kept) {
    object.world().Destroy(&object);
    return;
  }
  if (!object.activeSelf()) return;  // given back already
  object.SetActive(false);
  // Listed only after SetActive has run the OnDisable hooks, so a Reuse inside them cannot take
  // this object half switched off.
  kept->emplace_back(&object);
}

}  // namespace engine
