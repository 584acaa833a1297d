/*
 * Turns a received id and payload into the matching BattleMessage alternative, and a message back
 * into its id and payload. Both directions take the list of calls from the variant itself, so a
 * call type added there is handled here without a change.
 */
#include "multiplayer/BattleMessages.h"

#include <utility>

#include "engine/Log.h"

namespace {

template <std::size_t... I>
std::optional<BattleMessage> DecodeAny(std::uint32_t messageId, std::span<const std::uint8_t> payload,
                                       bool& known, std::index_sequence<I...>) {
  std::optional<BattleMessage> message;
  // Tried for each alternative in variant order until an id matches: for 2094307446 the first six
  // attempts return at the id test and the seventh decodes.
  auto attempt = [&]<std::size_t Index>() {
    using Call = std::variant_alternative_t<Index, BattleMessage>;
    if (known || Call::kId != messageId) return;
    known = true;
    if (auto call = Call::Decode(payload)) {
      message.emplace(std::in_place_index<Index>, std::move(*call));
    } else {
      engine::Debug::LogWarning("Network: dropped {} with a malformed payload of {} bytes", Call::kName,
                                payload.size());
    }
  };
  (attempt.template operator()<I>(), ...);
  return message;
}

}  // namespace

std::optional<BattleMessage> BattleMessages::Decode(std::uint32_t messageId, std::span<const std::uint8_t> payload) {
  bool known = false;
  auto message = DecodeAny(messageId, payload, known, std::make_index_sequence<std::variant_size_v<BattleMessage>>{});
  // A malformed payload has already set `known`, so it is logged once, in DecodeAny, and not again
  // as an unknown id.
  if (!known) engine::Debug::LogWarning("Network: dropped a call with the unknown id {}", messageId);
  return message;
}

std::uint32_t BattleMessages::IdOf(const BattleMessage& message) {
  return std::visit([](const auto& call) { return std::decay_t<decltype(call)>::kId; }, message);
}

std::vector<std::uint8_t> BattleMessages::PayloadOf(const BattleMessage& message) {
  return std::visit([](const auto& call) { return call.Encode(); }, message);
}
