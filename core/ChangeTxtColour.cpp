/*
 * Parses hexadecimal text into a colour, one digit pair per channel, and gives it to the label.
 * Parsing comes first, so bad text throws before the label is touched.
 */
#include "core/ChangeTxtColour.h"

#include <spdlog/fmt/fmt.h>

#include <cctype>

namespace {

float Channel(std::string_view hex, std::size_t at) {
  std::string_view pair = hex.substr(at, 2);
  int value = 0;
  for (char c : pair) {
    auto u = static_cast<unsigned char>(c);
    if (!std::isxdigit(u)) throw ChangeTxtColour::FormatError(fmt::format("\"{}\" is not a hexadecimal number", pair));
    // "80" gives 8, then 8 * 16 + 0 = 128, returned as about 0.502.
    value = value * 16 + (std::isdigit(u) ? u - '0' : std::tolower(u) - 'a' + 10);
  }
  return static_cast<float>(value) / 255.0f;
}

}  // namespace

engine::Color ChangeTxtColour::FromHex(std::string_view hex) {
  if (hex.size() < 6) throw FormatError("Needs a string with a length of at least 6");
  // With seven characters the last has no partner, so it is ignored.
  float alpha = hex.size() > 7 ? Channel(hex, 6) : 1.0f;
  return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), alpha};
}

void ChangeTxtColour::ChangeColour(const std::string& hex) {
  engine::Color colour = FromHex(hex);
  if (engine::ui::Text* label = txt.get()) label->color = colour;
}
