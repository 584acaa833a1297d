/*
 * Keeps the map from player to open stream and routes events through it. Streams are closed,
 * events pushed and the disconnect handler run outside mutex_, so the handler may call back into
 * the hub. A replaced stream is closed by Open, and its later Release runs no handler, so a
 * reconnect does not count as the player leaving.
 */
#include "server/events/EventHub.h"

#include <spdlog/spdlog.h>

namespace services {

EventHub::EventHub(Limits limits) : limits_(limits) {}

std::shared_ptr<EventStream> EventHub::Open(const std::string& playerId) {
  std::shared_ptr<EventStream> previous;
  auto stream = std::make_shared<EventStream>(playerId, limits_.queuedEvents);
  {
    std::lock_guard lock(mutex_);
    if (closed_) return nullptr;
    auto found = streams_.find(playerId);
    // A player who has a stream is let in even at the limit, since the new one takes the old one's
    // place and the count stays the same.
    if (found == streams_.end() && streams_.size() >= limits_.streams) {
      spdlog::warn("event stream refused: {} streams are open already", streams_.size());
      return nullptr;
    }
    if (found != streams_.end()) previous = std::move(found->second);
    streams_[playerId] = stream;
  }
  if (previous) previous->Close();
  return stream;
}

void EventHub::Release(const std::shared_ptr<EventStream>& stream) {
  if (!stream) return;
  stream->Close();
  std::function<void(const std::string&)> handler;
  {
    std::lock_guard lock(mutex_);
    auto found = streams_.find(stream->playerId());
    // Comparing the pointers keeps a late release of an old stream from removing its successor; a
    // second release of the same stream stops here too.
    if (found == streams_.end() || found->second != stream) return;  // replaced by a newer one
    streams_.erase(found);
    handler = onDisconnect_;
  }
  if (stream->dropped() > 0)
    spdlog::warn("event stream of a player ended after dropping {} events of a full queue", stream->dropped());
  if (!handler) {
    spdlog::error("event stream ended but no disconnect handler is set: the player's presence stays as it was");
    return;
  }
  handler(stream->playerId());
}

bool EventHub::Send(const std::string& playerId, const ServerEvent& event) {
  std::shared_ptr<EventStream> stream;
  {
    std::lock_guard lock(mutex_);
    auto found = streams_.find(playerId);
    if (found == streams_.end()) return false;
    stream = found->second;
  }
  return stream->Push(event);
}

bool EventHub::Connected(const std::string& playerId) const {
  std::lock_guard lock(mutex_);
  return streams_.count(playerId) > 0;
}

void EventHub::CloseAll() {
  std::unordered_map<std::string, std::shared_ptr<EventStream>> streams;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Copied, not moved: the entries stay in the map so that each stream's Release still finds its
    // own and runs the disconnect handler.
    streams = streams_;
  }
  for (auto& [id, stream] : streams) stream->Close();
}

void EventHub::SetDisconnectHandler(std::function<void(const std::string&)> handler) {
  std::lock_guard lock(mutex_);
  onDisconnect_ = std::move(handler);
}

}  // namespace services
