#pragma once
// The game's reminders as local notifications: bank full, daily missions, daily reward.
#include <map>
#include <string>

#include "core/DateTime.h"
#include "engine/Component.h"
#include "platform/LocalNotifications.h"

/// Schedules reminders on the channel "bank", at most one pending per title: sending a title
/// again replaces its earlier notification. Long-lived, one copy; the first copy cancels every
/// notification left from earlier runs, and every copy asks once per installation for the
/// permission to post. Works on platform::LocalNotifications::Current(); with no service set it
/// only writes the debug log.
class NotificationConsole : public engine::Component {
 public:
  /// The channel every reminder is posted on.
  static constexpr const char* kChannelId = "bank";
  static constexpr const char* kChannelName = "Default Channel";
  static constexpr const char* kChannelDescription = "Generic Notification";
  /// The runtime permission to post notifications.
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  /// Preferences key: 1 once the permission has been requested.
  static constexpr const char* kAskedKey = "askNotiPermision";

  /// The console; set by the first copy.
  static inline NotificationConsole* Instance = nullptr;
  /// Id of the last notification sent, by title (memory only).
  static inline std::map<std::string, int> notificationList;

  /// Cancels the pending notification of `Title` (if one was sent), then schedules
  /// {Title, text, shown at `dateTime` with its time stamp} on the channel "bank". A local or
  /// unspecified `dateTime` is read on the device's clock, a universal one as universal time.
  void SendNotification(const std::string& Title, const std::string& text, DateTime dateTime);

  /// The instant of `dateTime` (local or unspecified: on the device's clock).
  static platform::LocalNotifications::Clock::time_point ToInstant(DateTime dateTime);

  void Awake() override;

 private:
  void AskPermissionOnce(platform::LocalNotifications& service);
};
