/*
 * Checks that DesktopNotifications shows scheduled notifications when they are due, forgets
 * cancelled ones and grants a permission once it is asked for. Delivery goes to the log, so tests
 * schedule with At, wait with LogGets for the line to appear, and look at Scheduled for what is
 * still pending. Notifications due in an hour stand for those that must stay pending during a
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "platform/DesktopNotifications.h"

namespace {

using platform::DesktopNotifications;
using Clock = platform::LocalNotifications::Clock;
using engine::LogCapture;
using namespace std::chrono_literals;

DesktopNotifications::Notification At(const char* title, Clock::time_point when) {
  // The text is derived from the title, so "Soon" is logged as "Soon - Soon text".
  return {title, std::string(title) + " text", when, true};
}

/// Waits (up to a few seconds) until the log holds `text`.
bool LogGets(std::string_view text) {
  // Polls every 2 ms against the steady clock, which changes to the system time do not affect. The
  // check after the loop catches text that came during the last sleep.
  for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
    if (LogCapture::Contains(text)) return true;
    std::this_thread::sleep_for(2ms);
  }
  return LogCapture::Contains(text);
}

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  DesktopNotificationsTest() {
    LogCapture::SetConsoleEcho(false);
    LogCapture::Clear();
    service.RegisterChannel({"bank", "Default Channel", "Generic Notification",
                             platform::LocalNotifications::Importance::High});
  }
  DesktopNotifications service{DesktopNotifications::Delivery::Log};
};

TEST_F(DesktopNotificationsTest, ShowsANotificationWhenItsTimeComes) {
  int soon = service.Schedule(At("Soon", Clock::now() + 100ms), "bank");
  int later = service.Schedule(At("Later", Clock::now() + 1h), "bank");
  EXPECT_GE(soon, 1);
  EXPECT_NE(soon, later);
  EXPECT_TRUE(LogGets("Notification on \"bank\": Soon - Soon text"));
  // Once shown, a notification leaves the schedule, while the one due in an hour stays.
  EXPECT_EQ(service.Scheduled().count(soon), 0u);
  EXPECT_EQ(service.Scheduled().count(later), 1u);
  EXPECT_FALSE(LogCapture::Contains("Later"));
}

TEST_F(DesktopNotificationsTest, ForgetsWhatIsCancelled) {
  // Both due times come from one reading of the clock, so the 1 ms between them holds however long
  // the calls to Schedule take.
  const auto due = Clock::now() + 150ms;
  int cancelled = service.Schedule(At("Cancelled", due), "bank");
  service.Schedule(At("Kept", due + 1ms), "bank");
  int far = service.Schedule(At("Far", Clock::now() + 1h), "bank");
  service.Cancel(cancelled);
  service.Cancel(12345);  // an unknown id is ignored
  // The later one shows only after the time of the cancelled one has passed.
  ASSERT_TRUE(LogGets("Kept"));
  EXPECT_FALSE(LogCapture::Contains("Cancelled"));
  // Still pending after both calls to Cancel, so cancelling one id, or an unknown one, leaves the
  // others alone.
  EXPECT_EQ(service.Scheduled().count(far), 1u);
  service.CancelAll();
  EXPECT_TRUE(service.Scheduled().empty());
}

TEST_F(DesktopNotificationsTest, GrantsThePermissionOnceRequested) {
  constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  EXPECT_FALSE(service.HasPermission(kPermission));
  EXPECT_EQ(service.permissionRequests(), 0);
  service.RequestPermission(kPermission);
  EXPECT_TRUE(service.HasPermission(kPermission));
  EXPECT_EQ(service.permissionRequests(), 1);
}

TEST(DesktopNotificationsAutoTest, WithoutASessionBusTheLogShowsThem) {
  LogCapture::SetConsoleEcho(false);
  LogCapture::Clear();
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // Copied because the pointer from getenv may not survive the unsetenv below.
  std::string saved = bus ? bus : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  {
    // The inner scope destroys the service before the variable is restored, so it lives wholly
    // without a bus address. It registers no channel, and "bank" still appears in the log line.
    DesktopNotifications service;
    service.Schedule(At("Now", Clock::now()), "bank");
    EXPECT_TRUE(LogGets("Notification on \"bank\": Now - Now text"));
  }
  // Restored only if it was set before; otherwise it stays unset instead of becoming an empty
  // string.
  if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

}  // namespace
