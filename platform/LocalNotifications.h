#pragma once
// Local notifications: reminders that the device shows at a given time, on named channels.
#include <chrono>
#include <string>
#include <string_view>

namespace platform {

/// The device's local-notification service: channels, notifications scheduled for a time,
/// cancelling them, and the permission to post them. Calls never wait for the service.
class LocalNotifications {
 public:
  using Clock = std::chrono::system_clock;

  /// How strongly the device announces a channel's notifications.
  enum class Importance { Low, Default, High };

  /// A channel that notifications are posted on.
  struct Channel {
    std::string id;           // what notifications name to be posted on it
    std::string name;         // shown to the player in the device's settings
    std::string description;  // shown under the name
    Importance importance = Importance::Default;  // how it is announced
  };

  /// One notification.
  struct Notification {
    std::string title;         // first line
    std::string text;          // body
    Clock::time_point fireTime;  // when it is shown; a time already past shows it at once
    bool showTimestamp = true;   // the device shows when it was posted
  };

  virtual ~LocalNotifications() = default;

  /// Registers (or updates) a channel.
  virtual void RegisterChannel(const Channel& channel) = 0;
  /// Schedules `notification` on the channel `channelId`; returns its id, 1 or more.
  virtual int Schedule(const Notification& notification, std::string_view channelId) = 0;
  /// Cancels the notification `id`, whether still scheduled or already shown; unknown ids are
  /// ignored.
  virtual void Cancel(int id) = 0;
  /// Cancels every notification of the app, scheduled or shown.
  virtual void CancelAll() = 0;
  /// True when the runtime permission `permission` is granted.
  virtual bool HasPermission(std::string_view permission) const = 0;
  /// Asks the player for `permission`; the answer shows in HasPermission later.
  virtual void RequestPermission(std::string_view permission) = 0;

  /// The service the game uses; nullptr until the app (or a test) sets one.
  static LocalNotifications* Current() { return current_; }
  /// Makes `service` the game's service (not owned; nullptr clears it).
  static void SetCurrent(LocalNotifications* service) { current_ = service; }

 private:
  static inline LocalNotifications* current_ = nullptr;  // the game's service, owned by the app
};

}  // namespace platform
