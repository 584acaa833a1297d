#pragma once
// The phone's notification service, faked for the tests of the reminders.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LocalNotifications.h"

namespace wgtest {

/// The phone's notification service: it keeps what was scheduled across starts of the app.
class PhoneNotifications : public platform::LocalNotifications {
 public:
  struct Posted {
    Notification notification;  // as scheduled
    std::string channelId;      // where
  };
  void RegisterChannel(const Channel& c) override { channels[c.id] = c; }
  int Schedule(const Notification& n, std::string_view channelId) override {
    scheduled[nextId] = {n, std::string(channelId)};
    return nextId++;
  }
  void Cancel(int id) override { scheduled.erase(id); }
  void CancelAll() override { scheduled.clear(); }
  bool HasPermission(std::string_view p) const override { return granted.count(std::string(p)) != 0; }
  void RequestPermission(std::string_view p) override { requested.emplace_back(p); }

  std::map<std::string, Channel> channels;  // registered, by id
  std::map<int, Posted> scheduled;          // pending, by id
  std::set<std::string> granted;            // permissions the player gave
  std::vector<std::string> requested;       // permission requests, in order
  int nextId = 1;                           // the next id handed out
};

}  // namespace wgtest
