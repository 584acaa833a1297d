#pragma once
// Session tokens of signed-in players, kept in memory only.
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace services {

/// Hands out random, expiring session tokens and tells whose a token is. Safe from many threads.
class Sessions {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  /// Tokens live `lifetime`; `clock` is the steady clock unless a test gives one.
  explicit Sessions(std::chrono::seconds lifetime, Clock clock = nullptr);

  /// A new token for `playerId`.
  std::string Issue(const std::string& playerId);
  /// The player of a live `token`; nothing for an unknown or expired one.
  std::optional<std::string> PlayerOf(const std::string& token);
  /// How long a token lives.
  std::chrono::seconds lifetime() const { return lifetime_; }

 private:
  struct Session {
    std::string playerId;
    std::chrono::steady_clock::time_point expires;
  };
  void DropExpired(std::chrono::steady_clock::time_point now);

  std::chrono::seconds lifetime_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Session> byDigest_;  // by the token's SHA-256, never the token
  std::size_t issuedSinceSweep_ = 0;                  // tokens issued since expired ones were dropped
};

}  // namespace services
