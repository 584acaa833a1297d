#pragma once
// The signed-in player's event stream from the services: friends' changes, presence, messages
// and push messages, each handed to its own handler.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/EventStreamReader.h"
#include "platform/FriendsClient.h"
#include "platform/ServicesConnection.h"

namespace platform {

/// The handlers of the stream's events. They run on the stream's own thread; an event whose
/// handler is unset is dropped with an error in the log.
struct ServicesEventHandlers {
  std::function<void(const std::string& playerId)> opened;                 // the stream is open for the player
  std::function<void(const FriendRelationship&)> relationshipAdded;         // a request came or a friendship began
  std::function<void(const FriendRelationship&)> relationshipDeleted;       // a friendship or request ended
  std::function<void(const std::string& memberId, const FriendPresence&)> presenceUpdated;  // a friend's presence
  std::function<void(const std::string& from, const nlohmann::json&)> messageReceived;      // a friend's message
  std::function<void(const std::string& topic, const std::map<std::string, std::string>& data)> pushMessage;
  std::function<void(const std::string& reason)> ended;                     // the stream ended ("" after Stop)
};

/// One open event stream of the signed-in player (the services keep one per player: a new one
/// replaces the old). Start after sign-in.
class ServicesEventStream {
 public:
  ServicesEventStream(ServicesConnection& connection, ServicesEventHandlers handlers);
  ~ServicesEventStream();

  /// Opens the stream with the connection's current session token.
  void Start();
  /// Closes the stream and waits until its thread is done.
  void Stop();

 private:
  void Deliver(const StreamEvent& event);
  void Unhandled(const std::string& name);

  ServicesConnection& connection_;         // address, certificate and token
  ServicesEventHandlers handlers_;         // see ServicesEventHandlers
  std::unique_ptr<EventStreamReader> reader_;  // the open stream
  std::mutex mutex_;                       // guards unhandled_
  std::set<std::string> unhandled_;        // events already reported as unhandled
};

}  // namespace platform
