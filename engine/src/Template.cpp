#include "engine/Template.h"

#include "engine/World.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Builder build)
    : data_(std::make_shared<Data>(Data{std::move(name), std::move(build)})) {}

const std::string& ObjectTemplate::name() const {
  static const std::string kEmpty;
  return data_ ? data_->name : kEmpty;
}

GameObject* ObjectTemplate::Instantiate(Vec3 position, float rotation, GameObject* parent) const {
  if (!data_) return nullptr;
  World& w = *World::Current();
  w.BeginBuild();
  GameObject* root = w.CreateObject(data_->name, parent);
  root->transform().SetPosition(position);
  root->transform().SetRotation(rotation);
  if (data_->build) data_->build(*root);
  w.EndBuild();
  return root->IsAlive() ? root : nullptr;
}

GameObject* ObjectTemplate::InstantiateUnder(GameObject* parent) const {
  if (!data_) return nullptr;
  World& w = *World::Current();
  w.BeginBuild();
  GameObject* root = w.CreateObject(data_->name, parent);
  if (data_->build) data_->build(*root);
  w.EndBuild();
  return root->IsAlive() ? root : nullptr;
}

}  // namespace engine
