#pragma once
// Multicast events: callbacks that receive the sender and the event's arguments.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;

/// Identifies one subscription of one event.
using SubscriptionId = std::uint64_t;

namespace detail {
/// A life token owned by one event: it expires when the event is destroyed, and a copy of the
/// event gets a token of its own.
class EventLife {
 public:
  EventLife() = default;
  EventLife(const EventLife&) {}
  EventLife& operator=(const EventLife&) { return *this; }
  std::weak_ptr<const void> Token() const {
    if (!life_) life_ = std::make_shared<int>(0);
    return life_;
  }

 private:
  mutable std::shared_ptr<const void> life_;  // made when first asked for
};
}  // namespace detail

/// A multicast callback list raised with a sender and `Args`. A handler may unsubscribe itself or
/// any other handler while the event is being raised; handlers added during a raise run from the
/// next raise on.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Object* sender, Args...)>;

  /// Adds a handler and returns the id that removes exactly this handler.
  SubscriptionId Subscribe(Handler h) {
    SubscriptionId id = ++lastId_;
    entries_.push_back({id, std::make_shared<const Handler>(std::move(h))});
    return id;
  }
  /// Removes the handler of `id`; returns false when it was not subscribed.
  bool Unsubscribe(SubscriptionId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  /// Removes the handler of `id` and clears the id.
  void Unsubscribe(SubscriptionId* id) {
    if (*id != 0) Unsubscribe(*id);
    *id = 0;
  }
  /// Number of handlers subscribed now.
  std::size_t SubscriberCount() const { return entries_.size(); }
  bool HasSubscribers() const { return !entries_.empty(); }
  void Clear() { entries_.clear(); }
  /// A weak token that expires when this event is destroyed (what a SubscriptionList holds).
  std::weak_ptr<const void> LifeToken() const { return life_.Token(); }

  /// Calls every handler subscribed when the raise began and still subscribed when its turn comes.
  void Raise(Object* sender, Args... args) const {
    // Ids only grow and entries stay in subscription order, so the handlers of this raise are
    // those with an id up to the last one given out now, walked by id without a copy of the list.
    const SubscriptionId last = lastId_;
    SubscriptionId next = 1;
    while (next <= last) {
      auto it = std::lower_bound(entries_.begin(), entries_.end(), next,
                                 [](const Entry& e, SubscriptionId id) { return e.id < id; });
      if (it == entries_.end() || it->id > last) break;
      next = it->id + 1;
      std::shared_ptr<const Handler> h = it->handler;  // kept: the handler may unsubscribe itself while it runs
      (*h)(sender, args...);
    }
  }

 private:
  struct Entry {
    SubscriptionId id;                       // what Unsubscribe takes
    std::shared_ptr<const Handler> handler;  // what Raise calls
  };
  std::vector<Entry> entries_;  // in subscription order
  SubscriptionId lastId_ = 0;   // ids are never reused
  detail::EventLife life_;      // expires with the event
};

/// Listener list of a widget (a click, a new value): like Event, without a sender.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;
  SubscriptionId AddListener(Handler h) { return event_.Subscribe([h = std::move(h)](Object*, Args... a) { h(a...); }); }
  bool RemoveListener(SubscriptionId id) { return event_.Unsubscribe(id); }
  void RemoveAllListeners() { event_.Clear(); }
  std::size_t ListenerCount() const { return event_.SubscriberCount(); }
  void Invoke(Args... args) const { event_.Raise(nullptr, args...); }
  /// A weak token that expires when these listeners are destroyed.
  std::weak_ptr<const void> LifeToken() const { return event_.LifeToken(); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
