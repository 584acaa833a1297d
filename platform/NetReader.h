#pragma once
// Reads the fields of a networked message from bytes that came off the network: every read is
// bounds-checked, and a field that is short or malformed is reported, never read past the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

namespace platform {

/// Reads message fields in order; after the first failed read every read fails.
class NetReader {
 public:
  /// Reads from `bytes`, which must outlive the reader.
  explicit NetReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  /// A packed integer; empty when it is short or its length bits are not 1 to 5.
  std::optional<std::int32_t> ReadPacked();
  /// An enumeration's numeric value from 4 bytes; empty when short.
  template <class E>
    requires std::is_enum_v<E>
  std::optional<E> ReadEnum() {
    const auto raw = ReadUInt32();
    if (!raw) return std::nullopt;
    return static_cast<E>(static_cast<std::int32_t>(*raw));
  }
  /// One byte, any non-zero value true; empty when short.
  std::optional<bool> ReadBool();
  /// IEEE 754 single precision from 4 bytes; empty when short.
  std::optional<float> ReadFloat();
  /// A plain unsigned 32-bit value from 4 bytes; empty when short.
  std::optional<std::uint32_t> ReadUInt32();
  /// One byte; empty when short.
  std::optional<std::uint8_t> ReadByte();
  /// The next `count` bytes; empty when fewer are left.
  std::optional<std::span<const std::uint8_t>> ReadBytes(std::size_t count);
  /// Everything not read yet (empty after a failure).
  std::span<const std::uint8_t> Rest();

  /// True once a read has failed.
  bool failed() const { return failed_; }
  /// True when every byte has been read and no read failed.
  bool AtEnd() const { return !failed_ && position_ == bytes_.size(); }
  /// Bytes not read yet.
  std::size_t remaining() const { return bytes_.size() - position_; }

 private:
  bool Take(std::size_t count);

  std::span<const std::uint8_t> bytes_;  // the whole message
  std::size_t position_ = 0;             // the next byte to read
  bool failed_ = false;                  // a read ran short or met a malformed field
};

}  // namespace platform
