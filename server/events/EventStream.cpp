/*
 * A bounded queue between pushing threads and the connection that waits in Next. Closing takes
 * effect at once: from then on Next returns nothing, even when events are still queued.
 */
#include "server/events/EventStream.h"

namespace services {

// A capacity of 0 becomes 1, because with 0 Push would pop from an empty queue.
EventStream::EventStream(std::string playerId, std::size_t capacity)
    : playerId_(std::move(playerId)), capacity_(capacity == 0 ? 1 : capacity) {}

bool EventStream::Push(ServerEvent event) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    if (queue_.size() >= capacity_) {
      queue_.pop_front();
      ++dropped_;
    }
    queue_.push_back(std::move(event));
  }
  ready_.notify_one();
  return true;
}

std::optional<ServerEvent> EventStream::Next(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The condition is tested before the wait too, so an event or a close that came earlier is not
  // missed.
  ready_.wait_for(lock, timeout, [this] { return closed_ || !queue_.empty(); });
  if (closed_ || queue_.empty()) return std::nullopt;
  ServerEvent event = std::move(queue_.front());
  queue_.pop_front();
  return event;
}

void EventStream::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  ready_.notify_all();
}

bool EventStream::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::size_t EventStream::dropped() const {
  std::lock_guard lock(mutex_);
  return dropped_;
}

}  // namespace services
