#pragma once
// The open event streams of the signed-in clients, one per player, and the delivery of events
// to them.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/events/EventStream.h"

namespace services {

/// Every open event stream by player. A player has at most one: opening a second one closes the
/// first. Thread-safe.
class EventHub {
 public:
  struct Limits {
    std::size_t queuedEvents = 256;  // events queued per stream before the oldest is dropped
    std::size_t streams = 256;       // open streams at once, over all players
  };
  explicit EventHub(Limits limits);

  /// Opens the stream of `playerId`, closing the one it had; none past the stream limit or after CloseAll.
  std::shared_ptr<EventStream> Open(const std::string& playerId);
  /// Forgets `stream` when it is still its player's stream and runs the disconnect handler then.
  void Release(const std::shared_ptr<EventStream>& stream);
  /// Queues `event` on the stream of `playerId`; false when the player has no open stream.
  bool Send(const std::string& playerId, const ServerEvent& event);
  /// True while `playerId` has an open stream.
  bool Connected(const std::string& playerId) const;
  /// Closes every stream and refuses new ones (at server stop), so their connections end at once.
  void CloseAll();
  /// Called with the player id when a player's stream ends without a newer one replacing it.
  void SetDisconnectHandler(std::function<void(const std::string&)> handler);

 private:
  const Limits limits_;                                                     // set at construction
  mutable std::mutex mutex_;                                                // guards the fields below
  std::unordered_map<std::string, std::shared_ptr<EventStream>> streams_;  // open stream by player
  std::function<void(const std::string&)> onDisconnect_;                    // see SetDisconnectHandler
  bool closed_ = false;                                                     // CloseAll was called
};

}  // namespace services
