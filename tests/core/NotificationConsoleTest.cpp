/*
 * Runs the reminder console against an in-memory notification service and checks what gets
 * scheduled, registered and requested. The fixture makes its fake the current service before a
 * test body runs. The fake and the preferences file outlast a single world, which StartApp creates
 * anew, so a test can quit, start again and see what carries over. StartApp has to come before a
 * test sends anything, since it brings the console into being.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/NotificationConsole.h"
#include "core/PhoneNotifications.h"
#include "core/ProgressFixture.h"
#include "scenes/ServicesSetup.h"

namespace {

using Service = platform::LocalNotifications;
using namespace std::chrono_literals;

using wgtest::PhoneNotifications;

class NotificationConsoleTest : public wgtest::ProgressTest {
 protected:
  NotificationConsoleTest() { Service::SetCurrent(&phone); }
  // The phone is destroyed before the base class tears the world down, so the service is cleared
  // here; otherwise the current service would point at a dead object during that teardown.
  ~NotificationConsoleTest() override { Service::SetCurrent(nullptr); }

  /// Starts the app: a start scene with the console.
  NotificationConsole& StartApp() {
    h = std::make_unique<wgtest::Harness>();
    h->LoadScene(scenes::BuildServices);
    h->Step();
    return *NotificationConsole::Instance;
  }
  /// Quits the app and starts it again on the same installation.
  NotificationConsole& Restart() {
    h->Quit();
    // The world goes before OpenPrefs closes the database it uses. The same file is then opened
    // again, so stored values carry over as they would on a device.
    h.reset();
    prefs->Flush();
    OpenPrefs();
    return StartApp();
  }
  // Titles come in the order of their ids, which is the order of scheduling, not of the alphabet.
  std::vector<std::string> ScheduledTitles() const {
    std::vector<std::string> titles;
    for (const auto& [id, p] : phone.scheduled) titles.push_back(p.notification.title);
    return titles;
  }

  PhoneNotifications phone;  // the device's service
};

TEST_F(NotificationConsoleTest, SendingATitleAgainReplacesItsNotification) {
  NotificationConsole& console = StartApp();
  console.SendNotification("Bank Full", "Collect Your Money", DateTime::Now().AddSeconds(3600));
  console.SendNotification("Bank Full", "Collect Your Money", DateTime::Now().AddSeconds(7200));
  // The fake hands out a new id for each Schedule call, so a single entry means the console
  // cancelled the first one itself.
  ASSERT_EQ(phone.scheduled.size(), 1u);
  const PhoneNotifications::Posted& p = phone.scheduled.begin()->second;
  EXPECT_EQ(p.notification.title, "Bank Full");
  EXPECT_EQ(p.notification.text, "Collect Your Money");
  EXPECT_TRUE(p.notification.showTimestamp);
  EXPECT_EQ(p.channelId, "bank");
  // The local fire time is the same instant as two hours from now on the system clock.
  auto expected = std::chrono::system_clock::now() + 2h;
  // Five seconds cover the time between sending and checking; a mistake in converting local time
  // would miss by far more.
  EXPECT_LT(std::chrono::abs(p.notification.fireTime - expected), 5s);
}

TEST_F(NotificationConsoleTest, EachTitleKeepsItsOwnNotification) {
  NotificationConsole& console = StartApp();
  const DateTime later = DateTime::Now().AddSeconds(600);
  console.SendNotification("Bank Full", "Collect Your Money", later);
  console.SendNotification("🎯 Daily Missions Unlocked!", "Ready for a challenge? Your daily missions are now available.",
                           later);
  console.SendNotification("🎁 Claim Your Daily Reward!", "Don't miss out on today's reward.", later);
  console.SendNotification("Bank Full", "Collect Your Money", later.AddSeconds(60));
  std::vector<std::string> titles = ScheduledTitles();
  // Sorting goes by bytes: the plain letter B comes before both emoji, whose UTF-8 forms share
  // three bytes and differ in the last, 0x81 before 0xAF.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles, (std::vector<std::string>{"Bank Full", "🎁 Claim Your Daily Reward!", "🎯 Daily Missions Unlocked!"}));
}

TEST_F(NotificationConsoleTest, AStartClearsWhatTheLastRunLeftAndRegistersTheChannel) {
  NotificationConsole* console = &StartApp();
  const DateTime later = DateTime::Now().AddSeconds(600);
  console->SendNotification("Bank Full", "Collect Your Money", later);
  console->SendNotification("🎁 Claim Your Daily Reward!", "Don't miss out on today's reward.", later);
  ASSERT_EQ(phone.scheduled.size(), 2u);

  // The restart destroys the old console, so the pointer must be taken again before it is used.
  console = &Restart();
  EXPECT_TRUE(phone.scheduled.empty());
  ASSERT_EQ(phone.channels.count("bank"), 1u);
  EXPECT_EQ(phone.channels["bank"].name, "Default Channel");
  EXPECT_EQ(phone.channels["bank"].description, "Generic Notification");
  EXPECT_EQ(phone.channels["bank"].importance, Service::Importance::High);

  // What the new run sends stands on its own: a title of the last run replaces nothing of it.
  console->SendNotification("🎯 Daily Missions Unlocked!", "Ready for a challenge? Your daily missions are now available.",
                            later);
  console->SendNotification("Bank Full", "Collect Your Money", later);
  EXPECT_EQ(phone.scheduled.size(), 2u);
}

TEST_F(NotificationConsoleTest, ThePermissionIsAskedOncePerInstallation) {
  struct Case {
    const char* name;
    bool granted;            // the player gave the permission before the first start
    int requests;            // requests over two starts
    bool asked;              // "askNotiPermision" stored afterwards
  };
  for (const Case& c : {Case{"never granted", false, 1, true}, Case{"already granted", true, 0, false}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one phone and one database, so the flag and the lists are put back to those
    // of a new installation first.
    prefs->SetInt("askNotiPermision", 0);
    phone.requested.clear();
    phone.granted.clear();
    if (c.granted) phone.granted.insert("android.permission.POST_NOTIFICATIONS");
    StartApp();
    // Never granted: the first start asks and stores 1, and the second finds the 1 and stays
    // silent, which makes one request. Already granted: neither start asks and the flag stays 0.
    Restart();  // the permission is still not granted: the player ignored the request
    EXPECT_EQ(phone.requested.size(), static_cast<size_t>(c.requests));
    if (c.requests) EXPECT_EQ(phone.requested[0], "android.permission.POST_NOTIFICATIONS");
    EXPECT_EQ(prefs->GetInt("askNotiPermision"), c.asked ? 1 : 0);
    h.reset();
  }
}

TEST_F(NotificationConsoleTest, ALaterCopyDestroysItselfAndKeepsThePendingReminders) {
  NotificationConsole& first = StartApp();
  first.SendNotification("Bank Full", "Collect Your Money", DateTime::Now().AddSeconds(600));
  h->world().CreateObject("NotificationConsole copy")->AddComponent<NotificationConsole>();
  h->Step();
  EXPECT_EQ(NotificationConsole::Instance, &first);
  EXPECT_EQ(h->world().FindObjectsOfType<NotificationConsole>().size(), 1u);
  // A start clears pending reminders, as the restart test shows, so the one still here proves that
  // the copy left before reaching that step.
  EXPECT_EQ(phone.scheduled.size(), 1u);
  EXPECT_TRUE(h->world().FindObject("NotificationConsole")->persistent());
}

TEST_F(NotificationConsoleTest, WithoutAServiceRemindersOnlyReachTheLog) {
  Service::SetCurrent(nullptr);
  NotificationConsole& console = StartApp();
  console.SendNotification("Bank Full", "Collect Your Money", DateTime::Now().AddSeconds(600));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Warning, "No notification service"));
  // The flag stays 0, so a start with no service to ask does not use up the one request.
  EXPECT_EQ(prefs->GetInt("askNotiPermision"), 0);
}

}  // namespace
