#pragma once
// Per-client request rates: a token bucket for each sender address.
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace services {

/// Lets each client send `perSecond` requests a second on average and `burst` at once.
class RateLimiter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// A limiter with the given rate and burst; `clock` is the steady clock unless a test gives one.
  RateLimiter(double perSecond, double burst, Clock clock = nullptr);

  /// Takes one request from the client's bucket; false when the bucket is empty.
  bool Allow(const std::string& client);

 private:
  struct Bucket {
    double tokens = 0;                              // requests the client may still send now
    std::chrono::steady_clock::time_point updated;  // when `tokens` was last topped up
  };
  void ForgetIdle(std::chrono::steady_clock::time_point now);

  double perSecond_;
  double burst_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;  // by client address
};

}  // namespace services
