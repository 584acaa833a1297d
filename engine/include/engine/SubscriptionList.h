#pragma once
// The subscriptions a component holds, undone together when it is disabled or destroyed.
//
// How to use it (every component has two lists):
//   - whileEnabled(): subscribe in OnEnable, or in a routine that OnEnable starts; the engine
//     undoes the list right after OnDisable, so every OnEnable subscribes afresh and a hidden
//     component hears nothing. A subscription made while the component is disabled is refused
//     with an error in the log (stop the waiting routine in OnDisable).
//       void Label::OnEnable() { waiting_ = StartCoroutine(Follow()); }
//       void Label::OnDisable() { StopCoroutine(waiting_); }
//       engine::Routine Label::Follow() {
//         LanguageManager& m = co_await engine::WaitForInstance(LanguageManager::Instance);
//         whileEnabled().Add(m.ChangedLocalization, [this](engine::Object*) { Draw(); });
//         Draw();
//       }
//   - whileAlive(): subscribe in Awake or Start (or once, the first time a routine finds the
//     source); the engine undoes it right after OnDestroy.
//       whileAlive().Add(button->onClick, [this] { Collect(); });
//   Handlers may capture `this`: they never run once the list is undone. No subscription id,
//   OnDisable or OnDestroy code is needed for them.
//   A source destroyed first is no fault: the list holds the event's life token and skips the
//   unsubscribe of an event that is gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace engine {

class SubscriptionList {
 public:
  struct Closed {};
  /// An open list.
  SubscriptionList() = default;
  /// A list that takes entries only once opened.
  explicit SubscriptionList(Closed) : open_(false) {}
  SubscriptionList(const SubscriptionList&) = delete;
  SubscriptionList& operator=(const SubscriptionList&) = delete;
  /// Undoes what is still held.
  ~SubscriptionList() { Clear(); }

  /// Subscribes `handler` to `event` until the list is undone; refused (error logged) while closed.
  template <class... Args, class F>
  void Add(Event<Args...>& event, F&& handler) {
    if (!Admit()) return;
    SubscriptionId id = event.Subscribe(std::forward<F>(handler));
    Hold(event.LifeToken(), [&event, id] { event.Unsubscribe(id); });
  }
  /// Adds `handler` to a widget's `listeners` until the list is undone; refused while closed.
  template <class... Args, class F>
  void Add(Listeners<Args...>& listeners, F&& handler) {
    if (!Admit()) return;
    SubscriptionId id = listeners.AddListener(std::forward<F>(handler));
    Hold(listeners.LifeToken(), [&listeners, id] { listeners.RemoveListener(id); });
  }
  /// Runs `undo` when the list is undone, but only while `sourceLife` has not expired; refused
  /// (error logged) while closed. For sources that are neither an Event nor Listeners.
  void Add(std::weak_ptr<const void> sourceLife, std::function<void()> undo);
  /// Runs `undo` when the list is undone, whatever happened since; for what lives as long as the
  /// program (a class's static instance, a static event). Refused (error logged) while closed.
  void AddForever(std::function<void()> undo);

  /// Undoes every entry whose source still exists, newest first, and empties the list.
  void Clear();
  /// Undoes everything and refuses new entries until Open.
  void Close();
  /// Takes new entries again.
  void Open() { open_ = true; }
  /// Whether new entries are taken.
  bool isOpen() const { return open_; }
  /// Number of entries held now (also those whose source is gone).
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const void> sourceLife;  // the source's life token; unused when forever
    bool forever = false;                  // the source lives as long as the program
    std::function<void()> undo;            // unsubscribes (or clears)
  };
  bool Admit() const;
  void Hold(std::weak_ptr<const void> sourceLife, std::function<void()> undo);

  std::vector<Entry> entries_;  // in the order added
  bool open_ = true;            // new entries are taken
};

}  // namespace engine
