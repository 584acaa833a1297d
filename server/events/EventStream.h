#pragma once
// One client's open event stream: a bounded queue of events that the stream's connection drains.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "server/events/ServerEvent.h"

namespace services {

/// The queue of one open stream. Producers push from any thread; the stream's connection waits
/// in `Next`. A full queue drops its oldest event, so a client that stops reading costs bounded
/// memory.
class EventStream {
 public:
  EventStream(std::string playerId, std::size_t capacity);

  /// Queues `event`; drops the oldest queued event when the queue is full. False once closed.
  bool Push(ServerEvent event);
  /// The next event, waiting up to `timeout`; none on timeout or once the stream is closed.
  std::optional<ServerEvent> Next(std::chrono::milliseconds timeout);
  /// Ends the stream: wakes the waiting connection and refuses further events.
  void Close();
  bool closed() const;
  /// Events dropped because the queue was full.
  std::size_t dropped() const;
  const std::string& playerId() const { return playerId_; }

 private:
  const std::string playerId_;   // whose stream this is
  const std::size_t capacity_;   // most events queued at once
  mutable std::mutex mutex_;     // guards the fields below
  std::condition_variable ready_;  // signalled on a new event and on close
  std::deque<ServerEvent> queue_;  // events not yet sent, oldest first
  std::size_t dropped_ = 0;        // events lost to a full queue
  bool closed_ = false;            // no more events
};

}  // namespace services
