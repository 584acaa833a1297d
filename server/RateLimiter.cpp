/*
 * Keeps one token bucket per client under a mutex and refills it only when that client calls, from
 * the time passed since its last update, so no background work is needed.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace services {

namespace {
constexpr std::size_t kForgetAbove = 10000;  // buckets kept before full ones are dropped
}

// A burst below 1 is raised, since a bucket could otherwise never hold the whole token a request
// costs.
RateLimiter::RateLimiter(double perSecond, double burst, Clock clock)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

bool RateLimiter::Allow(const std::string& client) {
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  auto [it, added] = buckets_.try_emplace(client, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    // At 2 tokens a second and a burst of 5, an empty bucket holds 3 after 1.5 seconds and 5 after
    // a minute.
    double seconds = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
    bucket.updated = now;
  }
  bool allowed = bucket.tokens >= 1.0;
  if (allowed) bucket.tokens -= 1.0;
  if (added && buckets_.size() > kForgetAbove) ForgetIdle(now);
  return allowed;
}

void RateLimiter::ForgetIdle(std::chrono::steady_clock::time_point now) {
  // A bucket that has refilled completely behaves like a new one: dropping it changes nothing.
  std::erase_if(buckets_, [&](const auto& entry) {
    double seconds = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + seconds * perSecond_ >= burst_;
  });
}

}  // namespace services
