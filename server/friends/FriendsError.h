#pragma once
// A friends or push request that the services refuse, with the reason a client is told.
#include <stdexcept>
#include <string>

namespace services {

/// A refused social request. `kind` picks the answer's HTTP status.
class FriendsError : public std::runtime_error {
 public:
  enum class Kind { BadRequest, Forbidden, NotFound };
  FriendsError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }
  /// The HTTP status of the answer: 400, 403 or 404.
  int status() const { return kind_ == Kind::BadRequest ? 400 : kind_ == Kind::Forbidden ? 403 : 404; }

 private:
  Kind kind_;  // why it was refused
};

}  // namespace services
