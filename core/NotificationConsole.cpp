/*
 * Passes reminders to the platform's notification service and remembers the id of the latest one
 * per title, which is how a repeated title replaces its predecessor. Awake prepares the channel
 * and clears old reminders in the first copy only.
 */
#include "core/NotificationConsole.h"

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "platform/Preferences.h"

namespace {

platform::LocalNotifications* Service() {
  platform::LocalNotifications* service = platform::LocalNotifications::Current();
  if (!service) engine::Debug::LogWarning("No notification service: reminders are not scheduled");
  return service;
}

}  // namespace

void NotificationConsole::Awake() {
  platform::LocalNotifications* service = Service();
  // The claim comes first in the condition, so the single copy is settled even without a service.
  if (engine::ClaimLongLivedInstance(Instance, this) && service) {
    service->RegisterChannel({kChannelId, kChannelName, kChannelDescription,
                              platform::LocalNotifications::Importance::High});
    // Every start clears the reminders of earlier runs; they are scheduled again on pause.
    service->CancelAll();
    notificationList.clear();
  }
  if (service) AskPermissionOnce(*service);
}

void NotificationConsole::AskPermissionOnce(platform::LocalNotifications& service) {
  platform::Preferences& prefs = platform::Prefs();
  // A permission already granted returns without setting the flag, so one request remains possible
  // if it is later withdrawn.
  if (prefs.GetInt(kAskedKey, 0) != 0 || service.HasPermission(kPermission)) return;
  service.RequestPermission(kPermission);
  prefs.SetInt(kAskedKey, 1);
}

void NotificationConsole::SendNotification(const std::string& Title, const std::string& text, DateTime dateTime) {
  platform::LocalNotifications* service = Service();
  if (!service) return;
  // Ids below 1 are taken as nothing to cancel.
  if (auto it = notificationList.find(Title); it != notificationList.end() && it->second >= 1) {
    service->Cancel(it->second);
  }
  platform::LocalNotifications::Notification n{Title, text, ToInstant(dateTime), true};
  notificationList[Title] = service->Schedule(n, kChannelId);
}

platform::LocalNotifications::Clock::time_point NotificationConsole::ToInstant(DateTime dateTime) {
  std::int64_t utcTicks = dateTime.Ticks();
  // Local time minus its offset is universal time: 12:00 at two hours ahead becomes 10:00. An
  // unspecified kind is treated as local.
  if (dateTime.Kind() != DateTimeKind::Utc) utcTicks -= DateTime::LocalOffsetAt(dateTime);
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, DateTime::TicksPerSecond>>;
  return platform::LocalNotifications::Clock::time_point(
      std::chrono::duration_cast<platform::LocalNotifications::Clock::duration>(
          Ticks(utcTicks - DateTime::UnixEpochTicks)));
}
