#pragma once
// Templates: descriptions that build a fresh object tree each time they are instantiated.
#include <functional>
#include <memory>
#include <string>

#include "engine/Math.h"

namespace engine {

class GameObject;

/// A template builds the components and children of a new root object. Copies share the
/// description; every Instantiate builds a new, independent tree.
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

 private:
  struct Data {
    std::string name;  // name of the new root
    Builder build;     // fills the new root
  };
  std::shared_ptr<const Data> data_;  // shared by copies
};

}  // namespace engine
