/*
 * Pins the wire format of the multiplayer calls and tests their decoder against bad input. `Table`
 * holds sample calls with their id, sender and payload bytes, and serves both the exact checks and
 * the fuzz test. The first test encodes each sample, compares it with the table and decodes it
 * back. The second feeds payloads that must be refused with a warning. The fuzz test sends random
 * and slightly altered bytes through the same functions, and through the envelope decoder that
 * comes before them for whole datagrams.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Log.h"
#include "multiplayer/BattleMessages.h"
#include "platform/NetEnvelope.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The direction is a constant of the call's type, so the visitor needs the type held by the
// variant and not its value. `decay_t` strips the const reference to reach that type.
RpcDirection DirectionOf(const BattleMessage& message) {
  return std::visit([](const auto& call) { return std::decay_t<decltype(call)>::kDirection; }, message);
}

struct Case {
  BattleMessage message;   // the call with sample values
  std::uint32_t id;        // its fixed id
  RpcDirection direction;  // who sends it
  Bytes payload;           // its fields in order
};

// The ids and bytes are written out by hand instead of being computed, so a change of the encoding
// fails here even if encoder and decoder change together. Kinds take four bytes with the lowest
// first, flags take one, and whole numbers are packed: 15 takes one byte, 16 takes two and 1 << 28
// takes five.
const std::vector<Case>& Table() {
  using CT = FighterKind;
  using HT = HeroKind;
  constexpr auto ToHost = RpcDirection::ToHost;
  constexpr auto ToAll = RpcDirection::ToAll;
  static const std::vector<Case> cases = {
      {NetworkPlayerRpc::BattleStartServerRpc{}, 2650217097u, ToHost, {}},
      {NetworkPlayerRpc::BattleStartClientRpc{}, 1693485805u, ToAll, {}},
      {NetworkPlayerRpc::SpawnServerRpc{{CT::Witch, true, 27}}, 1896702975u, ToHost, {3, 0, 0, 0, 1, 0xB2, 0x01}},
      {NetworkPlayerRpc::SpawnHeroServerRpc{{HT::BlueReaper, 1000, false}}, 934180335u, ToHost,
       {3, 0, 0, 0, 0x82, 0x3E, 0}},
      {NetworkPlayerRpc::SpawnClientRpc{{CT::Gaint, false, 0}}, 165174476u, ToAll, {4, 0, 0, 0, 0, 0x01}},
      {NetworkPlayerRpc::SpawnHeroClientRpc{{HT::WhiteGhost, -1, true}}, 1040042124u, ToAll, {0, 0, 0, 0, 0x09, 1}},
      {MulPlayerRpc::SpawnServerRpc{{4, false, -1}}, 2094307446u, ToHost, {0x41, 0, 0x09}},
      {MulPlayerRpc::SpawnClientRpc{{9, true, 1000}}, 2952697412u, ToAll, {0x91, 1, 0x82, 0x3E}},
      {MulPlayerRpc::SpawnHeroServerRpc{{HT::BlueGhost, true, 15}}, 150068013u, ToHost, {1, 0, 0, 0, 1, 0xF1}},
      {MulPlayerRpc::SpawnHeroClientRpc{{HT::WhiteReaper, 16, true}}, 1016728598u, ToAll, {2, 0, 0, 0, 0x02, 0x01, 1}},
      {WallManagerRpc::initServerRpc{{12}}, 726245709u, ToHost, {0xC1}},
      {WallManagerRpc::initClientRpc{{1 << 28}}, 4282599239u, ToAll, {0x05, 0, 0, 0, 0x20}},
      {ArcherManagerRpc::initServerRpc{{0}}, 1403009386u, ToHost, {0x01}},
      {ArcherManagerRpc::initClientRpc{{27}}, 2238741292u, ToAll, {0xB2, 0x01}},
      {HealthRpc::DamegeClientRpc{{-2.5f}}, 753502858u, ToAll, {0, 0, 0x20, 0xC0}},
  };
  return cases;
}

TEST(BattleMessages, EveryCallHasItsIdDirectionAndPayloadOrder) {
  // A call added to the variant without a row here makes the sizes differ and stops the test.
  ASSERT_EQ(Table().size(), std::variant_size_v<BattleMessage>);
  for (const Case& c : Table()) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(BattleMessages::IdOf(c.message), c.id);
    EXPECT_EQ(DirectionOf(c.message), c.direction);
    EXPECT_EQ(BattleMessages::PayloadOf(c.message), c.payload);
    // The decoder gets the table's bytes, so this also holds when the encoder is wrong. Comparing
    // the whole message checks the call's type along with its fields.
    const auto decoded = BattleMessages::Decode(c.id, c.payload);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.message);
  }
}

TEST(BattleMessages, UnknownIdsAndShortLongOrMalformedPayloadsAreDroppedAndLogged) {
  struct Reject { std::uint32_t id; Bytes payload; };
  const Reject cases[] = {
      {0, {}},                                        // no such call
      {12345, {0x01}},                                // no such call
      {2650217097u, {0x00}},                          // a byte where none belongs
      {753502858u, {0, 0, 0x20}},                     // a float cut short
      {753502858u, {0, 0, 0x20, 0xC0, 0}},            // a byte too many
      {1896702975u, {3, 0, 0, 0, 1}},                 // the level missing
      {1896702975u, {3, 0, 0, 0, 1, 0x00}},           // a packed field without a length
      {1896702975u, {10, 0, 0, 0, 1, 0x01}},          // no fighter kind 10
      {934180335u, {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0}},  // no hero -1
      {726245709u, {0x05, 0, 0, 0}},                  // a five-byte field cut short
  };
  for (const Reject& c : cases) {
    // The log is emptied for each case, or the warning of an earlier one would satisfy the check
    // below.
    engine::LogCapture::Clear();
    EXPECT_FALSE(BattleMessages::Decode(c.id, c.payload).has_value()) << c.id << " of " << c.payload.size();
    EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Warning, "dropped")) << c.id;
  }
}

// Random bytes and mutations of every valid call: the decoder takes or refuses each without a
// fault under the sanitizers, and what it takes encodes to a payload that decodes the same.
TEST(BattleMessagesFuzz, RandomAndMutatedInputNeverBreaksTheDecoder) {
  // Many thousands of inputs are refused and each may log a warning, so the console is kept quiet
  // until the loop has ended.
  engine::LogCapture::SetConsoleEcho(false);
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(20261227u);
  auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFFu); };
  auto check = [](std::uint32_t id, const Bytes& payload) {
    // A refusal is a valid outcome and ends the check. An accepted message is encoded and decoded
    // again, and the messages are compared, not the bytes.
    if (const auto message = BattleMessages::Decode(id, payload)) {
      EXPECT_EQ(BattleMessages::IdOf(*message), id);
      EXPECT_EQ(BattleMessages::Decode(id, BattleMessages::PayloadOf(*message)), message);
    }
  };
  for (int round = 0; round < 20000; ++round) {
    const Case& known = Table()[random() % Table().size()];
    // About one round in eight uses a random id. The others take a known one, since a random id is
    // almost sure to be refused before its payload is read.
    const std::uint32_t id = random() % 8 == 0 ? static_cast<std::uint32_t>(random()) : known.id;
    Bytes payload(random() % 16);
    for (auto& b : payload) b = byte();
    check(id, payload);

    Bytes mutated = known.payload;
    switch (random() % 4) {
      case 0:
        // Flips a single bit. The tests for empty payloads here and below matter because calls
        // without fields have none, and a remainder by zero is undefined.
        if (!mutated.empty()) mutated[random() % mutated.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        break;
      case 1:
        // The new length is below the old one, so at least one byte is cut off.
        if (!mutated.empty()) mutated.resize(random() % mutated.size());
        break;
      case 2:
        // One more than the size is allowed as a position, so the byte can also go at the end, and
        // an empty payload can grow.
        mutated.insert(mutated.begin() + static_cast<long>(random() % (mutated.size() + 1)), byte());
        break;
      default:
        if (!mutated.empty()) mutated[random() % mutated.size()] = byte();
        break;
    }
    check(known.id, mutated);

    Bytes datagram(random() % 24);
    for (auto& b : datagram) b = byte();
    // Most random datagrams stop at the envelope. One that gets through brings its own id and
    // payload to the call decoder.
    if (const auto envelope = platform::NetEnvelope::Decode(datagram)) check(envelope->messageId, envelope->payload);
  }
  engine::LogCapture::SetConsoleEcho(true);
}

}  // namespace
