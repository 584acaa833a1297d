/*
 * Decodes fields by moving one cursor over a borrowed byte span. Reads ask Take whether enough
 * bytes are left and then advance position_ themselves. Failure is sticky, so a caller can read
 * several fields in a row and check once at the end.
 */
#include "platform/NetReader.h"

#include <bit>

namespace platform {

bool NetReader::Take(std::size_t count) {
  // position_ never passes the end, so the subtraction cannot wrap, whereas position_ + count
  // could for a huge count. Nothing is consumed here.
  if (failed_ || count > bytes_.size() - position_) {
    failed_ = true;
    return false;
  }
  return true;
}

std::optional<std::int32_t> NetReader::ReadPacked() {
  if (!Take(1)) return std::nullopt;
  // The low three bits of the first byte hold the length: 1 to 4 count the whole field, 5
  // announces four more bytes.
  const std::size_t n = bytes_[position_] & 0x7u;
  if (n < 1 || n > 5) {
    failed_ = true;
    return std::nullopt;
  }
  if (!Take(n)) return std::nullopt;
  std::uint32_t v = 0;
  if (n == 5) {
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[position_ + 1 + i]) << (8 * i);
  } else {
    std::uint32_t field = 0;
    for (std::size_t i = 0; i < n; ++i) field |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    v = field >> 3;
  }
  position_ += n;
  // Undoes the zig-zag mapping: even values are non-negative, odd ones negative, so 4 gives 2 and
  // 3 gives -2.
  return static_cast<std::int32_t>((v >> 1) ^ (0u - (v & 1u)));
}

std::optional<bool> NetReader::ReadBool() {
  const auto byte = ReadByte();
  if (!byte) return std::nullopt;
  return *byte != 0;
}

std::optional<float> NetReader::ReadFloat() {
  const auto raw = ReadUInt32();
  if (!raw) return std::nullopt;
  return std::bit_cast<float>(*raw);
}

std::optional<std::uint32_t> NetReader::ReadUInt32() {
  if (!Take(4)) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
  position_ += 4;
  return value;
}

std::optional<std::uint8_t> NetReader::ReadByte() {
  if (!Take(1)) return std::nullopt;
  return bytes_[position_++];
}

std::optional<std::span<const std::uint8_t>> NetReader::ReadBytes(std::size_t count) {
  if (!Take(count)) return std::nullopt;
  // A view into the caller's buffer, not a copy.
  const auto bytes = bytes_.subspan(position_, count);
  position_ += count;
  return bytes;
}

std::span<const std::uint8_t> NetReader::Rest() {
  if (failed_) return {};
  const auto rest = bytes_.subspan(position_);
  position_ = bytes_.size();
  return rest;
}

}  // namespace platform
