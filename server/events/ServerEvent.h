#pragma once
// One event of a player's event stream: a name and a JSON payload, sent as a server-sent event.
#include <nlohmann/json.hpp>

#include <string>

namespace services {

/// A named event with its payload, as a client's event stream carries it.
struct ServerEvent {
  std::string name;       // the event's name ("presenceUpdated", "pushMessage", ...)
  nlohmann::json data;    // its payload

  /// The event in the server-sent events format: "event: <name>\ndata: <json>\n\n".
  std::string Wire() const;
};

}  // namespace services
