#include "engine/World.h"

#include <algorithm>
#include <cassert>

#include "engine/Animator.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

constexpr std::size_t kLookAhead = 8;  // entries ahead of the one running whose memory is fetched early

/// Starts fetching the entry kLookAhead places on, if it is ready to run, so that the walk does
/// not wait for memory.
template <class T>
void FetchAhead(const detail::SlotList<T*>& list, std::size_t i, std::size_t end) {
  if (i + kLookAhead < end) list.FetchEarly(i + kLookAhead);
}

}  // namespace

World::World() {
  assert(current_ == nullptr && "only one world runs at a time");
  current_ = this;
  ui_ = std::make_unique<ui::UISystem>();
  physics_ = std::make_unique<PhysicsWorld>();
  Time::Reset();
  Input::Reset();
  Application::ResetRequests();
}

World::~World() {
  // Let outstanding background work finish and its continuations run while objects still exist.
  mainThread_->Drain();
  for (auto& s : routines_) s->Cancel();
  routines_.clear();
  physics_->StopDispatching();  // no trigger exits while everything goes
  for (const auto& o : objects_)
    if (o && o->IsAlive() && !o->parent()) DestroyTree(*o);
  // Work that the objects' OnDestroy handed to workers (a farewell to a service) ends here too,
  // before its queue goes.
  mainThread_->Drain();
  doomedObjects_.clear();
  doomedComponents_.clear();
  components_.Clear();
  updating_.Clear();
  fixedUpdating_.Clear();
  starting_.Clear();
  animators_.Clear();
  objects_.Clear();
  current_ = nullptr;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
  auto made = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = made.get();
  o->slot_ = objects_.Add(std::move(made));
  if (parent) o->SetParent(parent, false);
  return o;
}

void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = &object;
  object.components_.push_back(std::move(component));
  c->slot_ = components_.Add(c);
  c->updateSlot_ = updating_.Add(c);
  c->fixedSlot_ = fixedUpdating_.Add(c);
  c->startSlot_ = starting_.Add(c);
  if (buildDepth_ > 0) {
    pendingActivation_.emplace_back(c);
  } else {
    Activate(*c);
  }
}

void World::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  auto pending = std::move(pendingActivation_);
  pendingActivation_.clear();
  // Every component of the new tree exists before the first Awake; OnEnable follows them all.
  for (auto& h : pending) {
    Component* c = h.get();
    if (c && !c->awoken_ && c->gameObject().activeInHierarchy()) {
      c->awoken_ = true;
      c->Awake();
    }
  }
  for (auto& h : pending)
    if (Component* c = h.get()) Activate(*c);
}

void World::Activate(Component& c) {
  if (!c.IsAlive() || !c.gameObject().activeInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
  }
  if (c.IsAlive() && c.enabled_ && !c.onEnabled_ && c.gameObject().activeInHierarchy()) {
    c.onEnabled_ = true;
    starting_.SetReady(c.startSlot_, !c.started_);
    updating_.SetReady(c.updateSlot_, c.started_);
    fixedUpdating_.SetReady(c.fixedSlot_, c.started_);
    c.whileEnabled_.Open();
    c.OnEnable();
  }
}

void World::Deactivate(Component& c) {
  if (c.onEnabled_) {
    c.onEnabled_ = false;
    starting_.SetReady(c.startSlot_, false);
    updating_.SetReady(c.updateSlot_, false);
    fixedUpdating_.SetReady(c.fixedSlot_, false);
    c.OnDisable();
    c.whileEnabled_.Close();
  }
}

void World::Retire(Component& c) {
  StopRoutines(c);
  if (c.awoken_) c.OnDestroy();
  c.whileEnabled_.Close();
  c.whileAlive_.Close();
  c.ExpireLife();
  Unlist(c);
}

void World::Unlist(Component& c) {
  components_.Leave(c.slot_);
  updating_.Leave(c.updateSlot_);
  fixedUpdating_.Leave(c.fixedSlot_);
  starting_.Leave(c.startSlot_);
}

void World::OnActiveChanged(GameObject& object) {
  if (buildDepth_ > 0) {
    // The build in progress activates everything once it is complete.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      for (auto& c : o->components_) pendingActivation_.emplace_back(c.get());
      for (GameObject* ch : o->children_) stack.push_back(ch);
    }
    return;
  }
  bool active = object.activeInHierarchy();
  // The hooks may switch other objects on or off: each call walks only what it put on walk_.
  const std::size_t base = walk_.size();
  walk_.push_back(&object);
  while (walk_.size() > base) {
    GameObject* o = walk_.back();
    walk_.pop_back();
    if (!o->IsAlive()) continue;
    // By place up to the count now: what a hook adds has had its own Awake and OnEnable, and
    // components leave the list only at the end of the frame.
    const std::size_t n = o->components_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = o->components_[i].get();
      if (!c->IsAlive()) continue;
      if (active) Activate(*c);
      else Deactivate(*c);
    }
    // Children that are switched off themselves do not change.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      if ((*it)->activeSelf_) walk_.push_back(*it);
  }
}

void World::Revive(GameObject& root) {
  if (!root.IsAlive() || root.activeSelf_) return;
  // The tree's components, in the order they were made, go to the ends of the lists.
  const std::size_t first = reviving_.size();
  const std::size_t base = walk_.size();
  walk_.push_back(&root);
  while (walk_.size() > base) {
    GameObject* o = walk_.back();
    walk_.pop_back();
    for (auto& c : o->components_)
      if (c->IsAlive()) reviving_.push_back(c.get());
    for (GameObject* ch : o->children_) walk_.push_back(ch);
  }
  const auto mine = reviving_.begin() + static_cast<std::ptrdiff_t>(first);
  std::sort(mine, reviving_.end(), [](const Component* a, const Component* b) { return a->slot_ < b->slot_; });
  auto relist = [](detail::SlotList<Component*>& list, std::size_t& slot, Component* c) {
    if (slot == detail::SlotList<Component*>::kNone) return;
    const bool ready = list.ready(slot);
    list.Leave(slot);
    slot = list.Add(c);
    list.SetReady(slot, ready);
  };
  for (auto it = mine; it != reviving_.end(); ++it) {
    Component* c = *it;
    relist(components_, c->slot_, c);
    relist(updating_, c->updateSlot_, c);
    relist(fixedUpdating_, c->fixedSlot_, c);
    relist(starting_, c->startSlot_, c);
  }
  for (std::size_t i = first; i < reviving_.size(); ++i)
    if (Component* c = reviving_[i]; c->IsAlive()) c->OnReuse();
  reviving_.resize(first);
  root.SetActive(true);
}

void World::OnEnabledChanged(Component& c) {
  if (c.enabled_) {
    if (buildDepth_ > 0) pendingActivation_.emplace_back(&c);
    else Activate(c);
  } else {
    Deactivate(c);
  }
}

void World::Destroy(GameObject* object) {
  if (!object || !object->IsAlive() || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  destroyQueue_.emplace_back(object);
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  delayed_.push_back({Handle<GameObject>(object), Time::time() + delay});
}

void World::Destroy(Component* component) {
  if (component && component->IsAlive()) componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  DestroyTree(*object);
}

void World::DestroyTree(GameObject& object) {
  // Parent first for OnDisable, children first for OnDestroy.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (!o->IsAlive()) continue;
    order.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : order)
    for (auto& c : o->components_)
      if (c->IsAlive()) Deactivate(*c);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* o = *it;
    for (auto& c : o->components_)
      if (c->IsAlive()) Retire(*c);
    o->ExpireLife();
    doomedObjects_.push_back(o);
  }
  if (GameObject* p = object.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &object), sib.end());
    object.parent_ = nullptr;
    object.transform_.ParentChanged();
  }
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->IsAlive()) return;
  if (object->parent_) object->SetParent(nullptr, true);
  object->persistent_ = true;
}

void World::DestroySceneObjects() {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (o && o->IsAlive() && !o->parent_ && !o->persistent_) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyTree(*r);
  sceneLocals_.clear();
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedDestroy& d) { return !d.object; }),
                 delayed_.end());
}

void World::Frame(float unscaledDeltaSeconds) {
  Time::BeginFrame(unscaledDeltaSeconds);
  RunFixedSteps();            // FixedUpdate, then the physics step and its trigger hooks, per step
  mainThread_->RunPending();  // continuations of background work
  ui_->Process();             // UI events: touches against the widgets, listeners; before Update
  RunStartAndUpdate();
  RunRoutines();
  RunAnimators();             // clip time, animation events, transitions
  RunDelayedDestroys();
  FlushDestroyed();
  scenes_.Tick();
  FlushDestroyed();
  Input::EndFrame();
}

void World::RunFixedSteps() {
  fixedAccumulator_ += Time::deltaTime();
  const double step = Time::fixedDeltaTime();
  int guard = 0;
  while (step > 0 && fixedAccumulator_ + 1e-9 >= step && guard++ < 10) {
    fixedAccumulator_ -= step;
    // By place up to the length now: what this step creates starts with the next one.
    const std::size_t n = fixedUpdating_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!fixedUpdating_.ready(i)) continue;  // switched off or not started: not touched
      FetchAhead(fixedUpdating_, i, n);
      Component* c = fixedUpdating_[i];
      if (!c || !c->started_ || !c->onEnabled_) continue;
      c->FixedUpdate();
      if (c->noFixedUpdate_) fixedUpdating_.Leave(c->fixedSlot_);
    }
    physics_->Step(static_cast<float>(step));  // then the trigger hooks of this step
  }
  if (guard >= 10) fixedAccumulator_ = 0;  // never spiral after a long stall
}

void World::RunStartAndUpdate() {
  // By place up to the lengths now: what this frame's Start and Update create waits for the next.
  // A component between its OnEnable and OnDisable is active and enabled: its own flag says so
  // without a look at its object.
  const std::size_t starters = starting_.size();
  const std::size_t updaters = updating_.size();
  for (std::size_t i = 0; i < starters; ++i) {
    if (!starting_.ready(i)) continue;  // switched off: not touched
    FetchAhead(starting_, i, starters);
    Component* c = starting_[i];
    if (!c || c->started_ || !c->awoken_ || !c->onEnabled_) continue;
    c->started_ = true;
    starting_.Leave(c->startSlot_);
    updating_.SetReady(c->updateSlot_, true);
    fixedUpdating_.SetReady(c->fixedSlot_, true);
    c->Start();
  }
  for (std::size_t i = 0; i < updaters; ++i) {
    if (!updating_.ready(i)) continue;  // switched off or not started: not touched
    FetchAhead(updating_, i, updaters);
    Component* c = updating_[i];
    if (!c || !c->started_ || !c->onEnabled_) continue;
    c->Update();
    if (c->noUpdate_) updating_.Leave(c->updateSlot_);
  }
}

RoutineHandle World::StartRoutine(Component& owner, Routine::FrameHandle frame) {
  auto state = frame.promise().state;
  state->frame = frame;
  state->owner = &owner;
  routines_.push_back(state);
  ResumeRoutine(*state);
  return RoutineHandle(state);
}

bool World::ResumeRoutine(detail::RoutineState& s) {
  s.wait = detail::RoutineState::Wait::None;
  s.child.reset();
  s.running = true;
  auto frame = s.frame;
  frame.resume();
  s.running = false;
  if (s.cancelled || frame.done()) {
    s.Release();
    return false;
  }
  return true;
}

bool World::RoutineReady(const detail::RoutineState& s) const {
  using W = detail::RoutineState::Wait;
  if (s.waitFrame >= Time::frameCount()) return false;  // a wait begun this frame starts next frame
  switch (s.wait) {
    case W::None: return false;
    case W::NextFrame: return true;
    case W::GameTime: return Time::time() + 1e-9 >= s.until;
    case W::RealTime: return Time::realtimeSinceStartup() + 1e-9 >= s.until;
    case W::Until: return !s.predicate || s.predicate();
    case W::Child: return !s.child || s.child->done;
  }
  return false;
}

void World::RunRoutines() {
  // By place up to the length now: a routine started by another waits for the next frame.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::shared_ptr<detail::RoutineState> s = routines_[i];  // kept while it runs
    if (s->done) continue;
    Component* owner = s->owner.get();
    if (!owner) {
      s->Cancel();
      continue;
    }
    if (!owner->gameObject().activeInHierarchy()) continue;  // paused while hidden
    if (RoutineReady(*s)) ResumeRoutine(*s);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->done; }),
                  routines_.end());
}

void World::RegisterAnimator(Animator& animator) {
  if (animator.animatorSlot_ != detail::SlotList<Animator*>::kNone) return;
  animator.animatorSlot_ = animators_.Add(&animator);
  animators_.SetReady(animator.animatorSlot_, true);  // listed: worth fetching ahead
}

void World::UnregisterAnimator(Animator& animator) { animators_.Leave(animator.animatorSlot_); }

void World::RunAnimators() {
  // By place up to the length now: an animator made by an animation event plays from the next frame.
  const std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    FetchAhead(animators_, i, n);
    if (Animator* a = animators_[i]; a && a->isActiveAndEnabled()) a->Advance(Time::deltaTime());
  }
}

void World::StopRoutines(const Component& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    const std::shared_ptr<detail::RoutineState> s = routines_[i];  // kept while it is cancelled
    if (!s->done && s->owner.get() == &owner) s->Cancel();
  }
}

void World::CancelRoutine(const std::shared_ptr<detail::RoutineState>& state) {
  if (state && !state->done) state->Cancel();
}

void World::RunDelayedDestroys() {
  const double now = Time::time();
  std::vector<Handle<GameObject>> due;
  for (auto& d : delayed_)
    if (d.object && now + 1e-9 >= d.at) due.push_back(d.object);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [now](const DelayedDestroy& d) { return !d.object || now + 1e-9 >= d.at; }),
                 delayed_.end());
  for (auto& h : due) Destroy(h.get());
}

void World::FlushDestroyed() {
  // Destruction hooks may destroy more: loop until the queues stay empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& h : objects)
      if (GameObject* o = h.get()) DestroyTree(*o);
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      Deactivate(*c);
      Retire(*c);
      doomedComponents_.push_back(c);
    }
  }
  ReleaseDestroyed();
}

void World::ReleaseDestroyed() {
  // Components removed from their object first: the object itself may go below.
  for (Component* c : doomedComponents_) {
    auto& comps = c->owner_->components_;
    comps.erase(std::find_if(comps.begin(), comps.end(), [c](const auto& owned) { return owned.get() == c; }));
  }
  doomedComponents_.clear();
  for (GameObject* o : doomedObjects_) objects_.Remove(o->slot_);
  doomedObjects_.clear();
  // Also when nothing went: revived objects leave holes where their components were listed.
  objects_.Compact([](const std::unique_ptr<GameObject>& o, std::size_t slot) { o->slot_ = slot; });
  components_.Compact([](Component* c, std::size_t slot) { c->slot_ = slot; });
  updating_.Compact([](Component* c, std::size_t slot) { c->updateSlot_ = slot; });
  fixedUpdating_.Compact([](Component* c, std::size_t slot) { c->fixedSlot_ = slot; });
  starting_.Compact([](Component* c, std::size_t slot) { c->startSlot_ = slot; });
  animators_.Compact([](Animator* a, std::size_t slot) { a->animatorSlot_ = slot; });
}

void World::SetApplicationPaused(bool paused) {
  paused_ = paused;
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationPause(paused);
}

void World::Quit() {
  if (!quit_) {
    quit_ = true;
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = components_[i]; c && c->awoken_) c->OnApplicationQuit();
  }
  Application::Quit();
}

std::vector<Component*> World::LiveComponents() const {
  std::vector<Component*> out;
  for (Component* c : components_)
    if (c && c->IsAlive()) out.push_back(c);
  return out;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && o->IsAlive() && !o->parent()) out.push_back(o.get());
  return out;
}

GameObject* World::FindObject(std::string_view name) const {
  for (GameObject* r : Roots()) {
    if (r->name() == name) return r;
    if (GameObject* g = r->FindInDescendants(name)) return g;
  }
  return nullptr;
}

}  // namespace engine
