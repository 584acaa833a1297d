#pragma once
// A time service on loopback for the tests of the network clock and what depends on it.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/WorldTime.h"

namespace wgtest {

// A time service on loopback that answers each request with the next of its scripted answers
// (the last one repeats).
class FakeTimeService {
 public:
  struct Answer { int status; std::string body; };
  explicit FakeTimeService(std::vector<Answer> answers) : answers_(std::move(answers)) {
    server_.Get(std::string(WorldTime::kRequestPath), [this](const httplib::Request&, httplib::Response& res) {
      std::size_t i = std::min<std::size_t>(requests_++, answers_.size() - 1);
      res.status = answers_[i].status;
      res.set_content(answers_[i].body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FakeTimeService() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }

 private:
  std::vector<Answer> answers_;    // in the order they are given
  std::atomic<int> requests_{0};   // requests answered so far
  httplib::Server server_;         // the fake
  int port_ = 0;                   // where it listens
  std::thread thread_;             // runs the fake
};

}  // namespace wgtest
