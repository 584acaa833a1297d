/*
 * Turns relay messages into encrypted datagrams and back. Seal writes the clear header, then the
 * MAC and the encrypted message; Open reverses this through ReadHeader, and both build the nonce
 * from direction, channel and counter. A datagram therefore opens only when the caller names the
 * direction and channel it was sealed for. Malformed input yields an empty optional, while a
 * libsodium that will not start throws.
 */
#include "platform/RelayDatagram.h"

#include <algorithm>
#include <stdexcept>

#include <sodium.h>

namespace platform {
namespace {

// Buffers are sized from these constants while libsodium goes by its own, so a mismatch must stop
// the build.
static_assert(RelayDatagram::kKeyBytes == crypto_secretbox_KEYBYTES);
static_assert(RelayDatagram::kMacBytes == crypto_secretbox_MACBYTES);

// The static runs sodium_init once, even with several threads; a failure is kept, so later calls
// throw too.
void StartSodium() {
  static const int started = sodium_init();
  if (started < 0) throw std::runtime_error("libsodium could not start");
}

void PutLe(std::uint8_t* out, std::uint64_t value, std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLe(const std::uint8_t* in, std::size_t bytes) {
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return value;
}

// Byte 0 is the direction, byte 1 the channel, bytes 2 to 9 the counter, the rest zero: FromRelay,
// channel 1, counter 300 gives 01 01 2C 01, then zeros.
std::array<std::uint8_t, crypto_secretbox_NONCEBYTES> Nonce(RelayDatagram::Direction direction,
                                                            std::uint8_t channel, std::uint64_t counter) {
  std::array<std::uint8_t, crypto_secretbox_NONCEBYTES> nonce{};
  nonce[0] = static_cast<std::uint8_t>(direction);
  nonce[1] = channel;
  PutLe(nonce.data() + 2, counter, 8);
  return nonce;
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> ParseHex(const std::string& hex) {
  std::array<std::uint8_t, N> bytes{};
  std::size_t length = 0;
  if (hex.size() != 2 * N) return std::nullopt;
  // A character that is no hex digit ends the decoding early, so the length falls short of N.
  if (sodium_hex2bin(bytes.data(), N, hex.data(), hex.size(), nullptr, &length, nullptr) != 0 || length != N) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> RelayDatagram::Seal(const Header& header, Direction direction, std::uint8_t channel,
                                              const Message& message, const Key& key) {
  StartSodium();
  std::vector<std::uint8_t> plain(kMessageHeadBytes + message.payload.size());
  plain[0] = static_cast<std::uint8_t>(message.kind);
  PutLe(plain.data() + 1, message.memberId, 4);
  std::copy(message.payload.begin(), message.payload.end(), plain.begin() + kMessageHeadBytes);

  // A 100-byte payload makes 105 plain bytes and 28 + 16 + 105 = 149 in all.
  std::vector<std::uint8_t> out(kHeaderBytes + kMacBytes + plain.size());
  std::copy(header.allocationId.begin(), header.allocationId.end(), out.begin());
  PutLe(out.data() + kAllocationIdBytes, header.memberId, 4);
  PutLe(out.data() + kAllocationIdBytes + 4, header.counter, 8);
  const auto nonce = Nonce(direction, channel, header.counter);
  crypto_secretbox_easy(out.data() + kHeaderBytes, plain.data(), plain.size(), nonce.data(), key.data());
  // Unlike a plain memset, this wipe is not optimised away.
  sodium_memzero(plain.data(), plain.size());
  return out;
}

std::optional<RelayDatagram::Header> RelayDatagram::ReadHeader(std::span<const std::uint8_t> datagram) {
  // At least 28 + 16 + 5 = 49 bytes, so the subtractions in Open cannot wrap and the decrypted
  // text holds a kind and a member id.
  if (datagram.size() < kHeaderBytes + kMacBytes + kMessageHeadBytes) return std::nullopt;
  Header header;
  std::copy_n(datagram.begin(), kAllocationIdBytes, header.allocationId.begin());
  header.memberId = static_cast<std::uint32_t>(GetLe(datagram.data() + kAllocationIdBytes, 4));
  header.counter = GetLe(datagram.data() + kAllocationIdBytes + 4, 8);
  return header;
}

std::optional<RelayDatagram::Message> RelayDatagram::Open(std::span<const std::uint8_t> datagram,
                                                          Direction direction, std::uint8_t channel,
                                                          const Key& key) {
  StartSodium();
  const auto header = ReadHeader(datagram);
  if (!header) return std::nullopt;
  const std::size_t sealedBytes = datagram.size() - kHeaderBytes;
  std::vector<std::uint8_t> plain(sealedBytes - kMacBytes);
  const auto nonce = Nonce(direction, channel, header->counter);
  if (crypto_secretbox_open_easy(plain.data(), datagram.data() + kHeaderBytes, sealedBytes, nonce.data(),
                                 key.data()) != 0) {
    return std::nullopt;
  }
  const auto kind = plain[0];
  // Checked before the cast; a new Kind beyond Data must widen this range.
  if (kind < static_cast<std::uint8_t>(Kind::Hello) || kind > static_cast<std::uint8_t>(Kind::Data)) {
    return std::nullopt;
  }
  Message message;
  message.kind = static_cast<Kind>(kind);
  message.memberId = static_cast<std::uint32_t>(GetLe(plain.data() + 1, 4));
  message.payload.assign(plain.begin() + kMessageHeadBytes, plain.end());
  return message;
}

std::optional<RelayDatagram::AllocationId> RelayDatagram::ParseAllocationId(const std::string& hex) {
  return ParseHex<kAllocationIdBytes>(hex);
}

std::optional<RelayDatagram::Key> RelayDatagram::ParseKey(const std::string& hex) {
  return ParseHex<kKeyBytes>(hex);
}

std::string RelayDatagram::Hex(std::span<const std::uint8_t> bytes) {
  // The extra byte takes the terminating zero that sodium_bin2hex writes.
  std::string hex(2 * bytes.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  hex.pop_back();
  return hex;
}

}  // namespace platform
