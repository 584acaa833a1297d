/*
 * Keeps scheduled notifications in memory and shows them from a worker thread. The game's methods
 * only change maps and lists under `mutex_` and, where the worker must react, wake it. Run moves
 * due entries from `scheduled_` to `shown_` and calls the display with the mutex released. An id
 * cancelled after that move travels back through `withdraw_`. The display is made, used and
 * destroyed on the worker alone, so it needs no lock.
 */
#include "platform/DesktopNotifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/Log.h"

namespace platform {

// Withdraw must accept an id that is not on the screen, since one whose Show failed can still be
// cancelled.
class DesktopNotifications::Display {
 public:
  virtual ~Display() = default;
  virtual void Show(int id, const Notification& n, const Channel& channel) = 0;
  virtual void Withdraw(int id) = 0;
};

namespace {

/// Writes each notification to the debug log.
class LogDisplay : public DesktopNotifications::Display {
 public:
  void Show(int, const LocalNotifications::Notification& n, const LocalNotifications::Channel& channel) override {
    engine::Debug::Log("Notification on \"{}\": {} - {}", channel.id, n.title, n.text);
  }
  void Withdraw(int) override {}
};

/// Desktop notifications through libnotify; keeps the shown ones so that they can be closed.
class LibnotifyDisplay : public DesktopNotifications::Display {
 public:
  ~LibnotifyDisplay() override {
    // Gives back the one reference held per entry before libnotify is shut down; the notifications
    // are not closed here.
    for (auto& [id, n] : shown_) g_object_unref(n);
    notify_uninit();
  }

  /// A display when a notification service answers on the session bus, else nullptr.
  static std::unique_ptr<LibnotifyDisplay> Connect() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return nullptr;  // no session bus: do not let D-Bus start one
    if (!notify_init("Wallguard")) return nullptr;
    char* name = nullptr;
    // Asking for the server's details proves that a service answers. On failure no display will
    // exist to call notify_uninit, so it is called here.
    if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
      notify_uninit();
      return nullptr;
    }
    engine::Debug::Log("Notifications go to the desktop's service {}", name ? name : "");
    g_free(name);
    return std::unique_ptr<LibnotifyDisplay>(new LibnotifyDisplay());
  }

  void Show(int id, const LocalNotifications::Notification& n, const LocalNotifications::Channel& channel) override {
    NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
    notify_notification_set_urgency(
        shown, channel.importance == LocalNotifications::Importance::Low ? NOTIFY_URGENCY_LOW : NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    if (!notify_notification_show(shown, &error)) {
      engine::Debug::LogWarning("Notification \"{}\" not shown: {}", n.title, error ? error->message : "");
      if (error) g_error_free(error);
      // A notification that was not shown is not stored, so a later Withdraw of its id finds
      // nothing and returns.
      g_object_unref(shown);
      return;
    }
    shown_[id] = shown;
  }

  void Withdraw(int id) override {
    auto it = shown_.find(id);
    if (it == shown_.end()) return;
    notify_notification_close(it->second, nullptr);
    g_object_unref(it->second);
    shown_.erase(it);
  }

 private:
  LibnotifyDisplay() = default;
  std::map<int, NotifyNotification*> shown_;  // on the screen, by id; one reference each
};

std::unique_ptr<DesktopNotifications::Display> OpenDisplay(DesktopNotifications::Delivery delivery) {
  if (delivery == DesktopNotifications::Delivery::Auto) {
    if (auto desktop = LibnotifyDisplay::Connect()) return desktop;
  }
  return std::make_unique<LogDisplay>();
}

}  // namespace

DesktopNotifications::DesktopNotifications(Delivery delivery) : delivery_(delivery) {
  // Started in the body, when all members are initialised, because Run uses them at once.
  worker_ = std::thread([this] { Run(); });
}

DesktopNotifications::~DesktopNotifications() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so the change cannot fall between the worker's check of `stop_` and its
    // wait, where the wake-up would be lost.
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void DesktopNotifications::RegisterChannel(const Channel& channel) {
  std::lock_guard lock(mutex_);
  channels_[channel.id] = channel;
}

int DesktopNotifications::Schedule(const Notification& notification, std::string_view channelId) {
  int id;
  {
    std::lock_guard lock(mutex_);
    id = nextId_++;
    // Only the channel's id is kept; the channel is looked up when the notification is due, so
    // registering it later still counts.
    scheduled_[id] = Pending{notification, std::string(channelId)};
  }
  wake_.notify_all();
  return id;
}

void DesktopNotifications::Cancel(int id) {
  {
    std::lock_guard lock(mutex_);
    scheduled_.erase(id);
    // An id is either waiting or shown. Erasing it from `shown_` makes a second Cancel of the same
    // id do nothing.
    if (shown_.erase(id) != 0) withdraw_.push_back(id);
  }
  wake_.notify_all();
}

void DesktopNotifications::CancelAll() {
  {
    std::lock_guard lock(mutex_);
    scheduled_.clear();
    withdraw_.insert(withdraw_.end(), shown_.begin(), shown_.end());
    shown_.clear();
  }
  wake_.notify_all();
}

bool DesktopNotifications::HasPermission(std::string_view permission) const {
  std::lock_guard lock(mutex_);
  return granted_.find(permission) != granted_.end();
}

void DesktopNotifications::RequestPermission(std::string_view permission) {
  std::lock_guard lock(mutex_);
  // Counts every request, even for a permission already granted; the set keeps it once.
  ++requests_;
  granted_.emplace(permission);
}

std::map<int, LocalNotifications::Notification> DesktopNotifications::Scheduled() const {
  std::lock_guard lock(mutex_);
  std::map<int, Notification> out;
  for (const auto& [id, p] : scheduled_) out.emplace(id, p.notification);
  return out;
}

int DesktopNotifications::permissionRequests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void DesktopNotifications::Run() {
  // Finding the desktop's service may wait on the session bus: never on the game's thread.
  std::unique_ptr<Display> display = OpenDisplay(delivery_);
  // Taken only after the display is open, so the game can schedule meanwhile; the first pass picks
  // that up.
  std::unique_lock lock(mutex_);
  while (!stop_) {
    std::vector<int> withdraw = std::exchange(withdraw_, {});
    struct Due {
      int id;                     // the notification's id
      Notification notification;  // what to show
      Channel channel;            // the channel it was posted on
    };
    std::vector<Due> due;
    const auto now = Clock::now();
    for (auto it = scheduled_.begin(); it != scheduled_.end();) {
      if (it->second.notification.fireTime > now) {
        ++it;
        continue;
      }
      auto channel = channels_.find(it->second.channelId);
      // The notification is moved out, which is fine as its entry is erased just below. An
      // unregistered channel is replaced by one that has only the id.
      due.push_back({it->first, std::move(it->second.notification),
                     channel != channels_.end() ? channel->second : Channel{it->second.channelId, {}, {}}});
      // Marked as shown before the display call, so a Cancel during that call queues a withdrawal,
      // which the next pass carries out after the Show.
      shown_.insert(it->first);
      it = scheduled_.erase(it);
    }
    if (!withdraw.empty() || !due.empty()) {
      // Display calls may wait on the desktop's service, and holding the mutex would block the
      // game's calls for as long.
      lock.unlock();
      for (int id : withdraw) display->Withdraw(id);
      for (const Due& d : due) display->Show(d.id, d.notification, d.channel);
      lock.lock();
      // Lists and `stop_` may have changed while unlocked, so everything is looked at again before
      // any wait.
      continue;
    }
    if (scheduled_.empty()) {
      // No condition is needed on the wait: a wake-up without cause just runs the loop once more.
      wake_.wait(lock);
    } else {
      auto next = scheduled_.begin()->second.notification.fireTime;
      // The map is ordered by id, not by time, so all entries are compared: with id 1 due in 60
      // seconds and id 2 in 10, the wait is 10.
      for (const auto& [id, p] : scheduled_) next = std::min(next, p.notification.fireTime);
      // `next` is a copy, so it stays valid if its entry is cancelled during the wait.
      wake_.wait_until(lock, next);
    }
  }
}

}  // namespace platform
