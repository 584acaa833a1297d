#pragma once
// Push messaging by topic: devices subscribe to topics, and a data message to a topic reaches
// every subscribed device through its open event stream.
#include <map>
#include <functional>
#include <string>
#include <string_view>

#include "server/events/EventHub.h"
#include "server/friends/SocialStore.h"

namespace services {

/// The topics and their devices; a device is a signed-in player's client. Throws ApiError for
/// a refused request. Thread-safe.
class PushService {
 public:
  /// `playerExists` says whether a name is a player's id: such a topic is that player's own.
  PushService(SocialStore& store, EventHub& events, std::function<bool(const std::string&)> playerExists);

  /// True for a topic name of 1 to 128 letters, digits and "-_.~".
  static bool ValidTopic(std::string_view topic);

  /// Subscribes the device of `self` to `topic`. A topic named after a player is that player's alone.
  void Subscribe(const std::string& self, const std::string& topic);
  /// Unsubscribes the device of `self` from `topic` (no change when it was not subscribed).
  void Unsubscribe(const std::string& self, const std::string& topic);
  /// Sends the data entries to every device subscribed to `topic` that has its stream open, as
  /// the event "pushMessage" {"topic", "data"}; returns how many streams took it.
  int Send(const std::string& topic, const std::map<std::string, std::string>& data);

 private:
  void CheckTopic(const std::string& topic) const;

  SocialStore& store_;                                      // the subscriptions
  EventHub& events_;                                        // the devices' streams
  std::function<bool(const std::string&)> playerExists_;   // see the constructor
};

}  // namespace services
