#pragma once
// Local notifications on the desktop: kept while the game runs and shown when their time comes.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalNotifications.h"

namespace platform {

/// The desktop's stand-in for the phone's notification service. Scheduled notifications live in
/// memory and a background thread shows each one when its time comes, as a desktop notification
/// (libnotify) when a notification service answers on the session bus, else as a line of the
/// debug log. Nothing survives the game: what is still scheduled when it closes is forgotten.
/// The permission to post is granted as soon as it is requested.
class DesktopNotifications : public LocalNotifications {
 public:
  /// How notifications reach the player.
  enum class Delivery {
    Auto,  // a desktop notification when a service is on the session bus, else the debug log
    Log,   // always the debug log (headless runs, tests)
  };

  explicit DesktopNotifications(Delivery delivery = Delivery::Auto);
  /// Stops the background thread; what is still scheduled is forgotten.
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void RegisterChannel(const Channel& channel) override;
  int Schedule(const Notification& notification, std::string_view channelId) override;
  void Cancel(int id) override;
  void CancelAll() override;
  bool HasPermission(std::string_view permission) const override;
  void RequestPermission(std::string_view permission) override;

  /// The notifications still waiting for their time, by id.
  std::map<int, Notification> Scheduled() const;
  /// How many times a permission was requested.
  int permissionRequests() const;

  /// Shows and withdraws notifications for the background thread.
  class Display;

 private:
  struct Pending {
    Notification notification;  // what to show
    std::string channelId;      // where it was posted
  };
  void Run();

  mutable std::mutex mutex_;                // guards everything below but the thread
  std::condition_variable wake_;            // a change the thread must look at
  std::map<std::string, Channel> channels_;  // registered channels by id
  std::map<int, Pending> scheduled_;         // waiting for their time, by id
  std::set<int> shown_;                      // shown and not cancelled yet
  std::vector<int> withdraw_;                // shown ones cancelled since, to take off the screen
  std::set<std::string, std::less<>> granted_;  // permissions granted
  int requests_ = 0;                         // permission requests so far
  int nextId_ = 1;                           // id of the next notification
  bool stop_ = false;                        // the thread ends
  Delivery delivery_;                        // how notifications reach the player
  std::thread worker_;                       // shows what is due; started last
};

}  // namespace platform
