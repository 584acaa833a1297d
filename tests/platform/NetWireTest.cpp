/*
 * Pins the byte format of network messages by comparing NetWriter's output with literal bytes and
 * reading those bytes back with NetReader. Integers are packed into one to five bytes, other
 * fields have a fixed width in little-endian order, and NetEnvelope puts a fixed head before a
 * free payload. Reads return an optional, and a reader that has failed once gives nothing more.
 * Changing an expected byte here means changing the wire format for both ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "platform/NetEnvelope.h"
#include "platform/NetReader.h"
#include "platform/NetWriter.h"

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

namespace {

TEST(NetWire, PackedIntegersEncodeAndDecode) {
  struct Case { std::int32_t value; Bytes bytes; };
  // The sign is folded in first: 0, -1, 1 map to 0, 1, 2. The low three bits of the first byte
  // give the length. Up to four bytes, the mapped value is shifted left by three and the length
  // added: 27 maps to 54, 54 * 8 + 2 = 434 = 0x01B2, sent as B2 01. The five-byte form is 0x05
  // followed by the mapped value in four bytes.
  const Case cases[] = {
      {0, {0x01}},
      {-1, {0x09}},
      {1, {0x11}},
      {27, {0xB2, 0x01}},
      {1000, {0x82, 0x3E}},
      {15, {0xF1}},                                    // the largest one-byte value
      {16, {0x02, 0x01}},                              // the smallest two-byte value
      {(1 << 28) - 1, {0xF4, 0xFF, 0xFF, 0xFF}},       // mapped 2^29 - 2: still four bytes
      {-(1 << 28), {0xFC, 0xFF, 0xFF, 0xFF}},          // mapped 2^29 - 1
      {1 << 28, {0x05, 0x00, 0x00, 0x00, 0x20}},       // mapped 2^29: the five-byte form
      {INT_MAX, {0x05, 0xFE, 0xFF, 0xFF, 0xFF}},
      {INT_MIN, {0x05, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    NetWriter writer;
    writer.WritePacked(c.value);
    EXPECT_EQ(writer.bytes(), c.bytes) << c.value;
    NetReader reader(c.bytes);
    EXPECT_EQ(reader.ReadPacked(), c.value) << c.value;
    // AtEnd shows that the length read from the first byte matches what was written, so a
    // following field would start in the right place.
    EXPECT_TRUE(reader.AtEnd()) << c.value;
  }
}

TEST(NetWire, MalformedOrShortPackedIntegersAreReported) {
  // In order: no bytes, a length of 0, lengths of 6 and 7 (above the maximum of 5, though enough
  // bytes follow), a two-byte value with one byte, and a five-byte value with four.
  const Bytes cases[] = {{}, {0x00}, {0x06, 0, 0, 0, 0, 0}, {0x07, 0, 0, 0, 0, 0, 0}, {0x02}, {0x05, 0xFF, 0xFF, 0xFF}};
  for (const Bytes& bytes : cases) {
    NetReader reader(bytes);
    EXPECT_FALSE(reader.ReadPacked().has_value()) << bytes.size();
    EXPECT_TRUE(reader.failed());
    EXPECT_FALSE(reader.ReadByte().has_value()) << "a failed reader stays failed";
  }
}

// The negative value shows that an enumeration travels as a signed 32-bit number: -2 becomes FE FF
// FF FF.
enum class Sample : int { A = 0, B = 7, C = -2 };

TEST(NetWire, EnumerationsBoolsAndFloatsAreLittleEndian) {
  NetWriter writer;
  writer.WriteEnum(Sample::B);
  writer.WriteEnum(Sample::C);
  writer.WriteBool(true);
  writer.WriteBool(false);
  writer.WriteFloat(1.0f);
  writer.WriteFloat(-2.5f);
  // Two enumerations of four bytes, two bools of one, two floats of four. 1.0f is 0x3F800000 and
  // -2.5f is 0xC0200000, each with its lowest byte first.
  const Bytes expected = {0x07, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x20, 0xC0};
  EXPECT_EQ(writer.bytes(), expected);

  NetReader reader(expected);
  EXPECT_EQ(reader.ReadEnum<Sample>(), Sample::B);
  EXPECT_EQ(reader.ReadEnum<Sample>(), Sample::C);
  EXPECT_EQ(reader.ReadBool(), true);
  EXPECT_EQ(reader.ReadBool(), false);
  EXPECT_EQ(reader.ReadFloat(), 1.0f);
  EXPECT_EQ(reader.ReadFloat(), -2.5f);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(NetWire, AnyNonZeroByteIsTrue) {
  // The writer sends 0x01 for true, but the reader must not depend on that.
  for (const std::uint8_t byte : {0x01, 0x02, 0x80, 0xFF}) {
    const Bytes bytes = {byte};
    NetReader reader(bytes);
    EXPECT_EQ(reader.ReadBool(), true) << int(byte);
  }
}

TEST(NetWire, ShortFixedFieldsAreReportedNotReadPastTheEnd) {
  // One byte short of the four that a float or an enumeration needs.
  const Bytes three = {1, 2, 3};
  NetReader floats(three);
  EXPECT_FALSE(floats.ReadFloat().has_value());
  NetReader enums(three);
  EXPECT_FALSE(enums.ReadEnum<Sample>().has_value());
  NetReader bools(Bytes{});
  EXPECT_FALSE(bools.ReadBool().has_value());
  EXPECT_TRUE(floats.failed() && enums.failed() && bools.failed());
}

TEST(NetWire, EnvelopeCarriesTargetComponentIdAndPayload) {
  // The head is the object id in four bytes, the component index in one and the message id in four
  // (753502858 is 0x2CE98A8A), nine in all. The payload has no length of its own: it is whatever
  // follows the head.
  const NetEnvelope sent{0x01020304u, 3, 753502858u, {0xAA, 0xBB}};
  const Bytes bytes = sent.Encode();
  EXPECT_EQ(bytes, (Bytes{0x04, 0x03, 0x02, 0x01, 0x03, 0x8A, 0x8A, 0xE9, 0x2C, 0xAA, 0xBB}));
  const auto got = NetEnvelope::Decode(bytes);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->objectId, sent.objectId);
  EXPECT_EQ(got->componentIndex, sent.componentIndex);
  EXPECT_EQ(got->messageId, sent.messageId);
  EXPECT_EQ(got->payload, sent.payload);

  // Every cut inside the head is refused, while a message that ends exactly after it is valid and
  // has an empty payload.
  for (std::size_t length = 0; length < NetEnvelope::kHeadBytes; ++length) {
    EXPECT_FALSE(NetEnvelope::Decode(std::span(bytes).first(length)).has_value()) << length;
  }
  EXPECT_TRUE(NetEnvelope::Decode(std::span(bytes).first(NetEnvelope::kHeadBytes))->payload.empty());
}

}  // namespace
