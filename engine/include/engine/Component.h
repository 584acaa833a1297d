#pragma once
// Components: the behaviours attached to game objects, with the lifecycle hooks the world calls.
#include <cstddef>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SubscriptionList.h"

namespace engine {

class Collider2D;

/// Base of every behaviour. Hooks, in the order the world calls them:
///  Awake (once, when the object is first active and all components of a new object or scene
///  exist) -> OnEnable (each time it becomes active and enabled) -> Start (once, before the first
///  Update) -> FixedUpdate (each fixed step) / Update (each frame) -> OnDisable -> OnDestroy.
/// An object taken again from its template's kept ones hears OnReuse, then OnEnable.
/// OnApplicationPause and OnApplicationQuit reach every live component.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  World& world() const { return owner_->world(); }

  /// The component's own switch.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  /// Enabled and its object active in the hierarchy: only then does it get frames.
  bool isActiveAndEnabled() const;

  /// Runs `routine` up to its first wait now, then once per frame after Update until it ends.
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops one routine at once (also from inside it).
  void StopCoroutine(const RoutineHandle& handle);
  /// Stops every routine of this component.
  void StopAllCoroutines();

  /// Subscriptions undone right after OnDisable (and at destruction); taken only from OnEnable
  /// until OnDisable. See SubscriptionList.
  SubscriptionList& whileEnabled() { return whileEnabled_; }
  /// Subscriptions and undo steps undone right after OnDestroy. See SubscriptionList.
  SubscriptionList& whileAlive() { return whileAlive_; }

  template <class T>
  T* GetComponent() const { return owner_->GetComponent<T>(); }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
  }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A behaviour without its own Update or FixedUpdate lands here once and is not asked again.
  virtual void Update() { noUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts of a collider on this object with another collider.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  /// An event of a clip played by an animator on this object.
  virtual void OnAnimationEvent(std::string_view /*name*/) {}
  /// The object was given back to its template and is taken again (ObjectTemplate::Reuse): start
  /// over as a new one would. Called while the object is still switched off, before OnEnable.
  virtual void OnReuse() {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* owner_ = nullptr;  // set when attached
  bool enabled_ = true;          // own switch
  bool awoken_ = false;          // Awake has run
  bool onEnabled_ = false;       // OnEnable ran without a matching OnDisable
  bool started_ = false;         // Start has run
  bool noUpdate_ = false;        // has no Update of its own
  bool noFixedUpdate_ = false;   // has no FixedUpdate of its own
  static constexpr std::size_t kNoSlot = ~std::size_t{0};  // detail::SlotList's kNone
  std::size_t slot_ = kNoSlot;        // place in the world's list of components
  std::size_t updateSlot_ = kNoSlot;  // place among those the world asks for Update
  std::size_t fixedSlot_ = kNoSlot;   // place among those the world asks for FixedUpdate
  std::size_t startSlot_ = kNoSlot;   // place among those waiting for Start
  SubscriptionList whileEnabled_{SubscriptionList::Closed{}};  // open from OnEnable to OnDisable
  SubscriptionList whileAlive_;  // open until destruction
};

}  // namespace engine
