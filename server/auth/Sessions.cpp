/*
 * Issues session tokens and maps them back to players, keyed by the token's digest. An expired
 * session goes when PlayerOf meets it or in the sweep that Issue runs on every 1024th issue, which
 * catches tokens that nobody presents again.
 */
#include "server/auth/Sessions.h"

#include "server/Secrets.h"

namespace services {

namespace {
constexpr std::size_t kSweepEvery = 1024;  // issues between sweeps of expired sessions
}

Sessions::Sessions(std::chrono::seconds lifetime, Clock clock) : lifetime_(lifetime), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

std::string Sessions::Issue(const std::string& playerId) {
  std::string token = Secrets::RandomHex(32);
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  if (++issuedSinceSweep_ >= kSweepEvery) DropExpired(now);
  byDigest_[Secrets::Sha256Hex(token)] = Session{playerId, now + lifetime_};
  return token;
}

std::optional<std::string> Sessions::PlayerOf(const std::string& token) {
  if (!Secrets::IsHex(token, 64)) return std::nullopt;
  const std::string digest = Secrets::Sha256Hex(token);
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  auto it = byDigest_.find(digest);
  if (it == byDigest_.end()) return std::nullopt;
  // An expiry equal to now counts as expired: with a lifetime of 60 s, a token issued at 100 s
  // fails at 160 s.
  if (it->second.expires <= now) {
    byDigest_.erase(it);
    return std::nullopt;
  }
  return it->second.playerId;
}

// Issue calls this with mutex_ held, so it must not lock again.
void Sessions::DropExpired(std::chrono::steady_clock::time_point now) {
  issuedSinceSweep_ = 0;
  std::erase_if(byDigest_, [now](const auto& entry) { return entry.second.expires <= now; });
}

}  // namespace services
