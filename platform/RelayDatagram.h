#pragma once
// The sealed datagram of the relay ("dtls"): every datagram between a member and the relay is
// encrypted and authenticated with the member's key (libsodium secretbox, XSalsa20-Poly1305).
//
//   [allocation id 16][member id 4, LE][counter 8, LE][MAC 16][sealed: kind 1, member id 4, payload]
//
// The nonce is made of the direction, the ENet channel and the counter, and each sender counts
// up per channel, so no nonce repeats for one key; a receiver takes only counters above the last
// one it accepted on that channel, so a replayed datagram is refused too.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

/// Encodes, seals and opens relay datagrams.
class RelayDatagram {
 public:
  static constexpr std::size_t kAllocationIdBytes = 16;
  static constexpr std::size_t kKeyBytes = 32;
  static constexpr std::size_t kHeaderBytes = kAllocationIdBytes + 4 + 8;
  static constexpr std::size_t kMacBytes = 16;
  static constexpr std::size_t kMessageHeadBytes = 5;
  /// The most game bytes one datagram carries, and the largest datagram on the wire.
  static constexpr std::size_t kMaxPayloadBytes = 64 * 1024;
  static constexpr std::size_t kMaxDatagramBytes = kHeaderBytes + kMacBytes + kMessageHeadBytes + kMaxPayloadBytes;
  /// ENet channels of a relay connection; each keeps its own order and counters.
  static constexpr std::uint8_t kChannels = 2;

  using AllocationId = std::array<std::uint8_t, kAllocationIdBytes>;
  using Key = std::array<std::uint8_t, kKeyBytes>;

  /// Which way a datagram goes; part of the nonce, so the two ways never share one.
  enum class Direction : std::uint8_t { ToRelay = 0, FromRelay = 1 };

  /// What a sealed message says.
  enum class Kind : std::uint8_t {
    Hello = 1,    // member → relay: bind this connection to the member
    Welcome = 2,  // relay → member: the connection is bound
    Joined = 3,   // relay → member: `memberId` is connected to the allocation
    Left = 4,     // relay → member: `memberId` has left the allocation
    Data = 5,     // member → relay: to `memberId` (0: every other member); relay → member: from `memberId`
  };

  /// The clear part in front of the sealed box.
  struct Header {
    AllocationId allocationId{};  // the allocation of the member
    std::uint32_t memberId = 0;   // the member whose key seals the box
    std::uint64_t counter = 0;    // counts up per channel and direction, from 1
  };

  /// The sealed part.
  struct Message {
    Kind kind = Kind::Data;             // what the message says
    std::uint32_t memberId = 0;         // destination, sender or subject (see Kind)
    std::vector<std::uint8_t> payload;  // the game's bytes (Data only)
  };

  /// `message` sealed under `key` behind `header`, for `channel` in `direction`.
  static std::vector<std::uint8_t> Seal(const Header& header, Direction direction, std::uint8_t channel,
                                        const Message& message, const Key& key);
  /// The clear header of `datagram`, or empty when it is too short to hold a sealed message.
  static std::optional<Header> ReadHeader(std::span<const std::uint8_t> datagram);
  /// The message of `datagram`, or empty when it fails authentication under `key` or is malformed.
  static std::optional<Message> Open(std::span<const std::uint8_t> datagram, Direction direction,
                                     std::uint8_t channel, const Key& key);

  /// `hex` (lower or upper case) as an allocation id, or empty when it is not 32 hex digits.
  static std::optional<AllocationId> ParseAllocationId(const std::string& hex);
  /// `hex` as a key, or empty when it is not 64 hex digits.
  static std::optional<Key> ParseKey(const std::string& hex);
  /// `bytes` as lower-case hex.
  static std::string Hex(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
