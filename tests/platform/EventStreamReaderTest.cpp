/*
 * Checks that EventStreamReader delivers server-sent events and gives a reason when a stream ends,
 * either because it fell silent or because the server refused it. SilentStream serves both
 * situations over real HTTP on its own thread. ReadUntilEnd starts a reader on one of its URLs,
 * collects the events and blocks until the end callback has run.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/EventStreamReader.h"

using platform::EventStreamReader;
using platform::StreamEvent;

namespace {

// A plain HTTP server on loopback whose "/events" sends two events and then stays silent
// until the test ends; "/refused" answers 401.
class SilentStream {
 public:
  SilentStream() {
    server_.Get("/events", [this](const httplib::Request& req, httplib::Response& res) {
      authorization = req.get_header_value("Authorization");
      // The server calls this provider again and again until the sink is done: the first call
      // writes the events, the next one holds the connection open without sending.
      res.set_chunked_content_provider("text/event-stream", [this](std::size_t, httplib::DataSink& sink) {
        if (!sent_) {
          // The line that starts with a colon is a comment in the event stream format, so it must
          // not come out as a third event.
          const std::string events = "event: a\ndata: 1\n\n: keep-alive\n\nevent: b\ndata: 2\n\n";
          sent_ = true;
          return sink.write(events.data(), events.size());
        }
        std::unique_lock lock(mutex_);
        // Ends when the destructor sets end_, or after 10 seconds at the latest, so a failing test
        // cannot hang the server.
        ended_.wait_for(lock, std::chrono::seconds(10), [this] { return end_; });
        sink.done();
        return true;
      });
    });
    server_.Get("/refused", [](const httplib::Request&, httplib::Response& res) {
      res.status = 401;
      res.set_content("{\"error\":\"sign in\"}", "application/json");
    });
    // The port is bound before the thread starts, so url() is right as soon as the constructor
    // returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~SilentStream() {
    {
      std::lock_guard lock(mutex_);
      // Set under the lock and announced before the server is stopped; otherwise a provider still
      // waiting would hold up the join until its 10 seconds had passed.
      end_ = true;
    }
    ended_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::string authorization;  // the header the stream's request carried

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> sent_ = false;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool end_ = false;
};

// Reads `url` until the stream ends; the events and the end's reason.
struct Reading {
  std::vector<std::string> events;
  std::string reason;
};

Reading ReadUntilEnd(const std::string& url, std::chrono::milliseconds idleLimit) {
  std::mutex mutex;
  std::condition_variable done;
  Reading reading;
  bool ended = false;
  EventStreamReader::Options options;
  options.url = url;
  options.token = "T0KEN";
  options.idleLimit = idleLimit;
  // Declared after everything its callbacks refer to, so it is destroyed before them.
  EventStreamReader reader(
      options, [&](const StreamEvent& e) { reading.events.push_back(e.name + "=" + e.data); },
      [&](const std::string& reason) {
        std::lock_guard lock(mutex);
        reading.reason = reason;
        ended = true;
        done.notify_all();
      });
  reader.Start();
  std::unique_lock lock(mutex);
  // The predicate covers an end that came before the wait began, when the notification would
  // already have been missed.
  EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ended; })) << url;
  return reading;
}

TEST(EventStreamReader, DeliversEventsAndEndsAStreamThatFallsSilent) {
  SilentStream server;
  // 300 ms is far below the 10 seconds for which the server holds the stream open, so it is the
  // reader that ends it.
  Reading reading = ReadUntilEnd(server.url("/events"), std::chrono::milliseconds(300));
  EXPECT_EQ(reading.events, (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_NE(reading.reason.find("sent nothing for 300 ms"), std::string::npos) << reading.reason;
  EXPECT_EQ(server.authorization, "Bearer T0KEN");
}

TEST(EventStreamReader, ARefusedStreamEndsWithTheServersStatus) {
  SilentStream server;
  // With an idle limit this long, a quick end has to come from the refusal and not from silence.
  Reading reading = ReadUntilEnd(server.url("/refused"), std::chrono::seconds(10));
  EXPECT_TRUE(reading.events.empty());
  EXPECT_NE(reading.reason.find("HTTP status 401"), std::string::npos) << reading.reason;
}

}  // namespace
