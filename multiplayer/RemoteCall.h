#pragma once
// One remote call of the networked battle as a type: its fixed id, its direction, its name for
// the log and its payload fields in order. The fields' C++ types choose their encodings: `int`
// a packed integer, an enumeration 4 bytes, `bool` 1 byte, `float` 4 bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/FighterKind.h"
#include "core/HeroKind.h"
#include "platform/NetReader.h"
#include "platform/NetWriter.h"
#include "platform/RpcDirection.h"

using platform::RpcDirection;

/// True when `kind` is one of the fighter kinds.
constexpr bool IsKnownValue(FighterKind kind) {
  return static_cast<int>(kind) >= 0 && static_cast<int>(kind) <= static_cast<int>(FighterKind::Zombie);
}
/// True when `hero` is one of the heroes.
constexpr bool IsKnownValue(HeroKind hero) {
  return static_cast<int>(hero) >= 0 && static_cast<int>(hero) <= static_cast<int>(HeroKind::BlueReaper);
}

/// A call's name as a template argument.
template <std::size_t N>
struct RpcName {
  constexpr RpcName(const char (&text)[N]) { std::copy_n(text, N, chars); }
  constexpr std::string_view view() const { return {chars, N - 1}; }
  char chars[N]{};
};

/// The call `Name` with id `Id`, sent `Direction`, carrying `Fields` in this order.
template <std::uint32_t Id, RpcDirection Direction, RpcName Name, class... Fields>
struct RemoteCall {
  static constexpr std::uint32_t kId = Id;
  static constexpr RpcDirection kDirection = Direction;
  static constexpr std::string_view kName = Name.view();
  using Values = std::tuple<Fields...>;

  Values values{};  // the payload's fields

  /// The payload of a call with `fields`.
  static std::vector<std::uint8_t> Payload(const Fields&... fields) {
    platform::NetWriter writer;
    (WriteField(writer, fields), ...);
    return writer.Take();
  }
  /// This call's payload.
  std::vector<std::uint8_t> Encode() const {
    return std::apply([](const Fields&... fields) { return Payload(fields...); }, values);
  }
  /// The call of `payload`; empty when a field is short or malformed or bytes are left over.
  static std::optional<RemoteCall> Decode(std::span<const std::uint8_t> payload) {
    platform::NetReader reader(payload);
    bool valid = true;
    RemoteCall call{Values{ReadField<Fields>(reader, valid)...}};
    if (!valid || !reader.AtEnd()) return std::nullopt;
    return call;
  }
  friend bool operator==(const RemoteCall&, const RemoteCall&) = default;

 private:
  static void WriteField(platform::NetWriter& writer, int value) { writer.WritePacked(value); }
  static void WriteField(platform::NetWriter& writer, bool value) { writer.WriteBool(value); }
  static void WriteField(platform::NetWriter& writer, float value) { writer.WriteFloat(value); }
  template <class E>
    requires std::is_enum_v<E>
  static void WriteField(platform::NetWriter& writer, E value) {
    writer.WriteEnum(value);
  }

  template <class T>
  static T ReadField(platform::NetReader& reader, bool& valid) {
    std::optional<T> value;
    if constexpr (std::is_same_v<T, int>) {
      value = reader.ReadPacked();
    } else if constexpr (std::is_same_v<T, bool>) {
      value = reader.ReadBool();
    } else if constexpr (std::is_same_v<T, float>) {
      value = reader.ReadFloat();
    } else {
      static_assert(std::is_enum_v<T>, "a field is an int, a bool, a float or an enumeration");
      value = reader.ReadEnum<T>();
      if (value && !IsKnownValue(*value)) value.reset();
    }
    valid = valid && value.has_value();
    return value.value_or(T{});
  }
};
