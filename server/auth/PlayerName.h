#pragma once
// The rules of a player's chosen name, before the server appends "#" and four digits.
#include <string>

namespace services {

/// Checks a name a player asks for.
class PlayerName {
 public:
  /// Longest name in characters (before the "#dddd").
  static constexpr std::size_t kMaxCharacters = 50;
  /// `name` when it is 1 to 50 characters of valid UTF-8 without control characters, white
  /// space or "#"; else "" with the reason in `problem`.
  static std::string Checked(const std::string& name, std::string* problem);
};

}  // namespace services
