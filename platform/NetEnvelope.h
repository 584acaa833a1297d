#pragma once
// The envelope of every remote call on the wire:
//
//   [target object id 4, LE][component index 1][message id 4, LE][payload ...]
//
// The payload runs to the end of the datagram; its fields are the message's own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

/// A remote call addressed to one component of one networked object.
struct NetEnvelope {
  static constexpr std::size_t kHeadBytes = 9;

  std::uint32_t objectId = 0;         // the networked object the call is for
  std::uint8_t componentIndex = 0;    // which of its networked components
  std::uint32_t messageId = 0;        // the call's fixed id
  std::vector<std::uint8_t> payload;  // the call's fields, encoded

  /// The envelope as bytes.
  std::vector<std::uint8_t> Encode() const;
  /// The envelope of `bytes`; empty when they are shorter than its head.
  static std::optional<NetEnvelope> Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
