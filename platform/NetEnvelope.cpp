/*
 * Converts an envelope to and from its wire layout. Encode and Decode must handle the fields in
 * the same order and widths, since nothing in the bytes describes them.
 */
#include "platform/NetEnvelope.h"

#include "platform/NetReader.h"
#include "platform/NetWriter.h"

namespace platform {

std::vector<std::uint8_t> NetEnvelope::Encode() const {
  NetWriter writer;
  writer.WriteUInt32(objectId);
  writer.WriteByte(componentIndex);
  writer.WriteUInt32(messageId);
  writer.WriteBytes(payload);
  return writer.Take();
}

std::optional<NetEnvelope> NetEnvelope::Decode(std::span<const std::uint8_t> bytes) {
  NetReader reader(bytes);
  const auto objectId = reader.ReadUInt32();
  const auto componentIndex = reader.ReadByte();
  const auto messageId = reader.ReadUInt32();
  // One check covers the three reads, because a failed read makes the later ones fail. Exactly 9
  // bytes are valid and give an empty payload.
  if (reader.failed()) return std::nullopt;
  const auto rest = reader.Rest();
  return NetEnvelope{*objectId, *componentIndex, *messageId, {rest.begin(), rest.end()}};
}

}  // namespace platform
