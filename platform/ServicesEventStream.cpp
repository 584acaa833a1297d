/*
 * Turns the named events of an EventStreamReader into calls on typed handlers. Start makes a
 * reader from the connection's address, token and certificate file; each event it reports goes to
 * Deliver, which parses the JSON and picks the handler by the event's name. Unknown names and
 * events without a handler end in Unhandled. Both callbacks capture this, so the reader must not
 * outlive the object, and the destructor stops it first.
 */
#include "platform/ServicesEventStream.h"

#include "engine/Log.h"

namespace platform {

ServicesEventStream::ServicesEventStream(ServicesConnection& connection, ServicesEventHandlers handlers)
    : connection_(connection), handlers_(std::move(handlers)) {}

ServicesEventStream::~ServicesEventStream() { Stop(); }

void ServicesEventStream::Start() {
  // A second Start replaces the stream: the old reader is stopped and destroyed before a new one
  // is made.
  Stop();
  EventStreamReader::Options options;
  options.url = connection_.baseUrl() + "/api/events";
  options.token = connection_.Token();
  options.caFile = connection_.caFile();
  reader_ = std::make_unique<EventStreamReader>(
      std::move(options), [this](const StreamEvent& event) { Deliver(event); },
      [this](const std::string& reason) {
        // An empty reason is a wanted stop and is not logged, but the ended handler still hears of
        // it.
        if (!reason.empty()) engine::Debug::LogWarning("services: the event stream ended: {}", reason);
        if (handlers_.ended) handlers_.ended(reason);
      });
  reader_->Start();
}

void ServicesEventStream::Stop() {
  if (reader_) reader_->Stop();
  reader_.reset();
}

void ServicesEventStream::Unhandled(const std::string& name) {
  std::lock_guard lock(mutex_);
  // insert tells whether the name is new, so a frequent event fills one log line, even across
  // restarts.
  if (unhandled_.insert(name).second)
    engine::Debug::LogError("services: the event \"{}\" arrived but no handler is set for it; dropped", name);
}

void ServicesEventStream::Deliver(const StreamEvent& event) {
  try {
    const nlohmann::json data = nlohmann::json::parse(event.data);
    const auto& h = handlers_;
    if (event.name == "streamOpened") {
      if (!h.opened) return Unhandled(event.name);
      // A missing field or a wrong type throws a JSON exception before the handler is entered; the
      // catch below then drops the event.
      h.opened(data.at("playerId"));
    } else if (event.name == "relationshipAdded") {
      if (!h.relationshipAdded) return Unhandled(event.name);
      h.relationshipAdded(FriendsClient::ParseRelationship(data));
    } else if (event.name == "relationshipDeleted") {
      if (!h.relationshipDeleted) return Unhandled(event.name);
      h.relationshipDeleted(FriendsClient::ParseRelationship(data));
    } else if (event.name == "presenceUpdated") {
      if (!h.presenceUpdated) return Unhandled(event.name);
      h.presenceUpdated(data.at("memberId"), FriendsClient::ParsePresence(data.at("presence")));
    } else if (event.name == "messageReceived") {
      if (!h.messageReceived) return Unhandled(event.name);
      h.messageReceived(data.at("from"), data.at("message"));
    } else if (event.name == "pushMessage") {
      if (!h.pushMessage) return Unhandled(event.name);
      h.pushMessage(data.at("topic"), data.at("data").get<std::map<std::string, std::string>>());
    } else {
      Unhandled(event.name);
    }
  } catch (const nlohmann::json::exception& e) {
    engine::Debug::LogError("services: the event \"{}\" is malformed and was dropped ({})", event.name, e.what());
  }
}

}  // namespace platform
