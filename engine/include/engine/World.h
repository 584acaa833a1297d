#pragma once
// The world: every live object, the frame loop, scenes, deferred destruction and the
// application's pause and quit. One world exists at a time (World::Current()).
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/MainThread.h"
#include "engine/SceneManager.h"
#include "engine/SlotList.h"
#include "engine/Template.h"
#include "engine/Time.h"

namespace engine {

namespace detail {
struct RoutineState;
}
namespace ui {
class UISystem;
}
class PhysicsWorld;
class Animator;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world that is running now, or nullptr.
  static World* Current() { return current_; }

  /// A new active root object (or child of `parent`) at the origin.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  /// Destroys an object at the end of the frame (its hooks run then).
  void Destroy(GameObject* object);
  /// Destroys an object after `delay` seconds of game time.
  void Destroy(GameObject* object, float delay);
  /// Removes one component at the end of the frame.
  void Destroy(Component* component);
  /// Destroys an object now: OnDisable, OnDestroy and the end of its routines run at once.
  void DestroyImmediate(GameObject* object);
  /// Keeps a root object (and its children) alive across scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// Groups creations so that Awake / OnEnable of all new components run together at EndBuild.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  /// One frame, in this order: time, input, fixed steps (with physics and contacts), posted
  /// main-thread tasks, the UI event step (touches hit-tested against the widgets, their
  /// listeners run), Start and Update, routines, animation, delayed and deferred destruction,
  /// scene loading, end of input. Drawing follows, by the presentation layer.
  void Frame(float unscaledDeltaSeconds);
  /// Moves real time on without a frame (time spent outside the game, a stalled frame).
  void AdvanceRealtime(double seconds) { Time::AdvanceRealtime(seconds); }

  /// The application lost (true) or regained (false) the focus: every component hears it.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  /// The application is quitting: every component hears it (once, however often this is
  /// called), then the loop is asked to stop.
  void Quit();

  SceneManager& scenes() { return scenes_; }
  /// The UI event system of this world (see ui::UISystem for its static API).
  ui::UISystem& ui() { return *ui_; }
  /// The 2D physics of this world (see Physics2D for the game's API).
  PhysicsWorld& physics() { return *physics_; }
  MainThreadQueue& mainThread() { return *mainThread_; }
  std::shared_ptr<MainThreadQueue> mainThreadShared() { return mainThread_; }

  /// The `T` of the loaded scene, made on first use (see engine/SceneLocal.h).
  template <class T>
  T& sceneLocal() {
    std::shared_ptr<void>& slot = sceneLocals_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  /// Every live component in creation order (for tools and tests).
  std::vector<Component*> LiveComponents() const;
  /// Every live root object in creation order.
  std::vector<GameObject*> Roots() const;
  /// The first live object called `name` anywhere (roots first, then depth first).
  GameObject* FindObject(std::string_view name) const;
  /// Every live component of type T, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->IsAlive()) out.push_back(t);  // holes cast to nullptr
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && c->IsAlive() && c->isActiveAndEnabled()) return t;  // holes cast to nullptr
    return nullptr;
  }

  // Used by objects, components and routines.
  void AttachComponent(GameObject& object, std::unique_ptr<Component> component);
  void OnActiveChanged(GameObject& object);
  void OnEnabledChanged(Component& component);
  RoutineHandle StartRoutine(Component& owner, Routine::FrameHandle frame);
  void StopRoutines(const Component& owner);
  void CancelRoutine(const std::shared_ptr<detail::RoutineState>& state);
  /// Lists an animator for the animation step (done by the animator itself).
  void RegisterAnimator(Animator& animator);
  /// Takes an animator off the animation step (done by the animator when it is destroyed).
  void UnregisterAnimator(Animator& animator);
  /// Switches on again a switched-off root given back to its template (used by
  /// ObjectTemplate::Reuse): its components take the places in the frame's lists that new ones
  /// would take, hear OnReuse, then OnEnable.
  void Revive(GameObject& root);
  /// Unloads every object that does not survive scene loads, then the values of the scene (used
  /// by the scene manager).
  void DestroySceneObjects();

 private:
  void RunStartAndUpdate();
  void RunFixedSteps();
  void RunRoutines();
  void RunAnimators();
  void RunDelayedDestroys();
  void FlushDestroyed();
  void Activate(Component& c);
  void Deactivate(Component& c);
  /// The end of a component: its routines stop, OnDestroy runs, its subscriptions are undone.
  void Retire(Component& c);
  void DestroyTree(GameObject& object);
  bool ResumeRoutine(detail::RoutineState& s);
  bool RoutineReady(const detail::RoutineState& s) const;

  struct DelayedDestroy {
    Handle<GameObject> object;  // what to destroy
    double at;                  // game time at which it goes
  };

  static inline World* current_ = nullptr;

  /// Takes a retired component off every list that walks components.
  void Unlist(Component& c);
  /// Releases what was destroyed since the last time, and only that.
  void ReleaseDestroyed();

  detail::SlotList<std::unique_ptr<GameObject>> objects_;  // every object, creation order
  detail::SlotList<Component*> components_;                // every live component, creation order
  detail::SlotList<Component*> updating_;                  // those that may have an Update, creation order
  detail::SlotList<Component*> fixedUpdating_;             // those that may have a FixedUpdate, creation order
  detail::SlotList<Component*> starting_;                  // those waiting for Start, creation order
  std::vector<GameObject*> doomedObjects_;                 // destroyed, released at the end of the frame
  std::vector<Component*> doomedComponents_;               // removed from a live object, released then too
  std::vector<Handle<Component>> pendingActivation_;       // waiting for EndBuild
  std::vector<Handle<GameObject>> destroyQueue_;           // destroyed at the end of the frame
  std::vector<Handle<Component>> componentDestroyQueue_;   // removed at the end of the frame
  std::vector<DelayedDestroy> delayed_;                    // destroyed after a delay
  std::vector<std::shared_ptr<detail::RoutineState>> routines_;  // running routines
  detail::SlotList<Animator*> animators_;                   // advanced after routines, creation order
  std::vector<GameObject*> walk_;                          // objects still to visit by OnActiveChanged and Revive
  std::vector<Component*> reviving_;                       // the components of a tree that Revive switches on
  std::shared_ptr<MainThreadQueue> mainThread_ = std::make_shared<MainThreadQueue>();
  SceneManager scenes_{*this};
  std::unique_ptr<ui::UISystem> ui_;                        // UI event state
  std::unique_ptr<PhysicsWorld> physics_;                   // Box2D world, bodies, trigger pairs
  std::unordered_map<std::type_index, std::shared_ptr<void>> sceneLocals_;  // values of the loaded scene, by type
  int buildDepth_ = 0;          // > 0 while a template or scene is being built
  double fixedAccumulator_ = 0; // game time not yet covered by fixed steps
  bool paused_ = false;         // last application pause state
  bool quit_ = false;           // the application's quit has been heard
};

/// Shorthands on the current world.
inline void Destroy(GameObject* o) { if (o) World::Current()->Destroy(o); }
inline void Destroy(GameObject* o, float delay) { if (o) World::Current()->Destroy(o, delay); }
inline void DontDestroyOnLoad(GameObject* o) { if (o) World::Current()->DontDestroyOnLoad(o); }
inline GameObject* Instantiate(const ObjectTemplate& t, Vec3 position, float rotation = 0.0f,
                               GameObject* parent = nullptr) {
  return t.Instantiate(position, rotation, parent);
}

}  // namespace engine
