#pragma once
// Templates: descriptions that build a fresh object tree each time they are instantiated.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class GameObject;

/// A template builds the components and children of a new root object. Copies share the
/// description; every Instantiate builds a new, independent tree.
///
/// Objects that come and go many times a second (shots, sparks) are taken with Reuse and given
/// back with Recycle instead: a given-back object is switched off and kept by the template, and
/// the next Reuse switches it on again in place of a new build (its components hear OnReuse,
/// then OnEnable).
class ObjectTemplate {
 public:
  using Builder = std::function<void(GameObject& root)>;

  ObjectTemplate() = default;
  ObjectTemplate(std::string name, Builder build);

  /// False for an empty template (a field that the scene did not fill).
  bool IsSet() const { return data_ != nullptr; }
  explicit operator bool() const { return IsSet(); }
  const std::string& name() const;

  /// Builds a new tree in the current world at a world position and rotation, under `parent`.
  /// Awake and OnEnable of all its components run once the whole tree exists.
  GameObject* Instantiate(Vec3 position, float rotation = 0.0f, GameObject* parent = nullptr) const;
  /// Builds a new tree under `parent` at local position zero.
  GameObject* InstantiateUnder(GameObject* parent) const;
  /// As Instantiate, but switches on again an object of this template that was given back by
  /// Recycle in the current world, when one is kept.
  GameObject* Reuse(Vec3 position, float rotation = 0.0f, GameObject* parent = nullptr) const;
  /// Gives back an object made by Reuse (switched off at once, kept for the next Reuse); any
  /// other object is destroyed at the end of the frame.
  static void Recycle(GameObject& object);

 private:
  using Kept = std::vector<Handle<GameObject>>;  // given back, waiting to be taken again
  struct Data {
    std::string name;                         // name of the new root
    Builder build;                            // fills the new root
    std::shared_ptr<Kept> kept = std::make_shared<Kept>();  // objects given back
  };
  GameObject* Build(Vec3 position, float rotation, GameObject* parent, bool recyclable) const;
  std::shared_ptr<const Data> data_;  // shared by copies
};

}  // namespace engine
