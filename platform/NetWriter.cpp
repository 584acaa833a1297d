/*
 * Appends fields to a growing buffer. Integers are split by shifts, so the output is little-endian
 * on any processor.
 */
#include "platform/NetWriter.h"

#include <bit>
#include <utility>

namespace platform {

// Zig-zag mapping keeps small numbers of either sign short: 0, -1, 1, -2 become 0, 1, 2, 3. For
// 300, v is 600, shifted is 0x12C0, two bytes suffice, and field 0x12C2 goes out as C2 12.
void NetWriter::WritePacked(std::int32_t value) {
  const auto v = (static_cast<std::uint32_t>(value) << 1) ^ static_cast<std::uint32_t>(value >> 31);
  // From here on, the shift by 3 would push the top bits out of the 32-bit word.
  if (v >= (1u << 29)) {
    WriteByte(5);
    WriteUInt32(v);
    return;
  }
  const std::uint32_t shifted = v << 3;
  std::uint32_t n = 1;
  while (n < 4 && (shifted >> (8 * n)) != 0) ++n;
  const std::uint32_t field = shifted | n;
  for (std::uint32_t i = 0; i < n; ++i) WriteByte(static_cast<std::uint8_t>(field >> (8 * i)));
}

void NetWriter::WriteBool(bool value) { WriteByte(value ? 1 : 0); }

void NetWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }

void NetWriter::WriteUInt32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) WriteByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void NetWriter::WriteByte(std::uint8_t value) { bytes_.push_back(value); }

void NetWriter::WriteBytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

}  // namespace platform
