#pragma once
// Writes the fields of a networked message: packed integers, 4-byte enumerations, bools and
// floats, all little-endian.
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace platform {

/// Appends message fields to a byte buffer.
class NetWriter {
 public:
  /// A packed integer: zig-zag mapped, then 1 to 4 bytes with its length in the low 3 bits, or
  /// the byte 5 and the mapped value in 4 bytes when it does not fit in 29 bits.
  void WritePacked(std::int32_t value);
  /// An enumeration's numeric value in 4 bytes.
  template <class E>
    requires std::is_enum_v<E>
  void WriteEnum(E value) {
    WriteUInt32(static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
  }
  /// One byte: 1 for true, 0 for false.
  void WriteBool(bool value);
  /// IEEE 754 single precision in 4 bytes.
  void WriteFloat(float value);
  /// A plain unsigned 32-bit value in 4 bytes.
  void WriteUInt32(std::uint32_t value);
  /// One byte.
  void WriteByte(std::uint8_t value);
  /// Raw bytes as they are.
  void WriteBytes(std::span<const std::uint8_t> bytes);

  /// What was written so far.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  /// Hands the buffer over.
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform
