#pragma once
// Game objects: a name, an active flag, a place in the hierarchy, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class World;

namespace detail {
bool ComponentAlive(const Component* c);  // Component is incomplete here
}

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  /// The label that trigger and collision handlers compare ("Untagged" until set).
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and all of its parents: only then do its components run.
  bool activeInHierarchy() const;
  /// Shows or hides the object and its children; components get OnEnable / OnDisable.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  GameObject* parent() const { return parent_; }
  /// Children in sibling order.
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  GameObject* GetChild(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  /// Moves the object under `p` (nullptr: to the top). With `worldPositionStays` it keeps its
  /// place in the world, otherwise its local values.
  void SetParent(GameObject* p, bool worldPositionStays = true);
  /// The direct child called `name`, or a path "a/b/c" of children; nullptr when absent.
  GameObject* Find(std::string_view path) const;
  /// The first object called `name` anywhere below this one (depth first).
  GameObject* FindInDescendants(std::string_view name) const;
  /// The topmost parent.
  GameObject* root();

  /// Adds a component; its Awake and OnEnable run at once when the object is active (or when
  /// the template or scene being built is complete).
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// The first component of type T (or derived from it), or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && detail::ComponentAlive(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && detail::ComponentAlive(c.get())) out.push_back(t);
    return out;
  }
  /// The first T on this object or below it; inactive children only when asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// The first T on this object or one of its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  World& world() const { return world_; }
  /// Whether the object survives scene loads (set on its root by DontDestroyOnLoad).
  bool persistent() const;
  /// True once Destroy was asked for (the object goes at the end of the frame).
  bool pendingDestroy() const { return pendingDestroy_; }

 private:
  friend class World;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* child : children_) child->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> c);
  /// Works out again whether this object and each below it are active in the hierarchy.
  void RefreshActive();

  World& world_;                                        // the world that owns the object
  std::string name_;                                    // for finding and for the log
  std::string tag_ = "Untagged";                        // compared by trigger handlers
  bool activeSelf_ = true;                              // own flag
  bool activeAbove_ = true;                             // own flag and every parent's, kept up to date
  bool persistent_ = false;                             // survives scene loads (roots only)
  bool pendingDestroy_ = false;                         // Destroy asked for
  GameObject* parent_ = nullptr;                        // nullptr for a root
  std::vector<GameObject*> children_;                   // sibling order
  std::vector<std::unique_ptr<Component>> components_;  // in the order they were added
  Transform transform_{*this};                          // placement
  std::size_t slot_ = 0;                                // place in the world's list of objects
};

}  // namespace engine
