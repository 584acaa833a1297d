#pragma once
// Random secrets and their digests (OpenSSL).
#include <cstddef>
#include <string>
#include <string_view>

namespace services {

/// Random bytes and hashes for tokens, ids and credentials.
class Secrets {
 public:
  /// `bytes` bytes from OpenSSL's random generator as lower-case hex; throws when it fails.
  static std::string RandomHex(std::size_t bytes);
  /// A random integer in [0, bound) from OpenSSL's random generator.
  static unsigned RandomBelow(unsigned bound);
  /// SHA-256 of `text` as lower-case hex.
  static std::string Sha256Hex(std::string_view text);
  /// True when `text` is `length` lower-case hex digits.
  static bool IsHex(std::string_view text, std::size_t length);
  /// Compares two strings in time that depends only on their lengths.
  static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace services
