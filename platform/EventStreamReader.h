#pragma once
// Reads a server's event stream (server-sent events over HTTPS) on a thread of its own and hands
// every event to a callback.
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/SseParser.h"

namespace platform {

/// One authenticated event stream. The callbacks run on the reader's own thread.
class EventStreamReader {
 public:
  struct Options {
    std::string url;          // the stream's address
    std::string token;        // the session token, sent as "Authorization: Bearer <token>"
    std::string caFile;       // extra trusted certificates (PEM); empty: the system's store
    std::chrono::milliseconds idleLimit{60000};  // silence this long ends the stream (the server
                                                 // sends a comment every 15 s while it has nothing)
  };
  using EventHandler = std::function<void(const StreamEvent&)>;
  /// Receives why the stream ended ("" after Stop).
  using EndHandler = std::function<void(const std::string& reason)>;

  EventStreamReader(Options options, EventHandler onEvent, EndHandler onEnd);
  ~EventStreamReader();
  EventStreamReader(const EventStreamReader&) = delete;
  EventStreamReader& operator=(const EventStreamReader&) = delete;

  /// Connects and starts reading; does nothing while a read is running.
  void Start();
  /// Ends the stream and waits for the reader's thread; the end handler then gets "".
  void Stop();
  /// True from Start until the stream has ended.
  bool running() const { return running_; }

 private:
  void Run();

  const Options options_;                     // set at construction
  EventHandler onEvent_;                      // receives the events
  EndHandler onEnd_;                          // receives the end
  std::mutex mutex_;                          // guards the thread and the multi handle
  std::thread thread_;                        // reads the stream
  void* multi_ = nullptr;                     // libcurl's multi handle while reading (to wake it)
  std::atomic<bool> stopping_ = false;        // Stop was called
  std::atomic<bool> running_ = false;         // see running()
};

}  // namespace platform
