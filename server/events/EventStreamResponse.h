#pragma once
// Answers a client's event-stream request: the open stream as server-sent events until the
// client goes, a newer stream replaces it or the server stops.
#include <chrono>
#include <string>

namespace httplib {
struct Response;
}

namespace services {

class EventHub;

/// Turns an HTTP answer into a player's event stream.
class EventStreamResponse {
 public:
  /// `keepAlive`: the longest quiet time before a comment line checks that the client is there.
  EventStreamResponse(EventHub& hub, std::chrono::milliseconds keepAlive);

  /// Opens the stream of `playerId` on `response`: first the event "streamOpened"
  /// {"playerId"}, then every event sent to the player. Throws ApiError 503 when no stream may open.
  void Open(const std::string& playerId, httplib::Response& response);

 private:
  EventHub& hub_;                         // the open streams
  std::chrono::milliseconds keepAlive_;   // see the constructor
};

}  // namespace services
