/*
 * Defines the fixed colours and picks a presence colour from a six-entry table by index.
 */
#include "social/ColorUtils.h"

#include <algorithm>

const engine::Color ColorUtils::GreenColor = engine::Color::Rgb(0x7E, 0xD3, 0x21);
const engine::Color ColorUtils::YellowColor = engine::Color::Rgb(0xFD, 0xCC, 0x51);
const engine::Color ColorUtils::RedColor = engine::Color::Rgb(0xF7, 0x08, 0x08);
const engine::Color ColorUtils::GrayColor = engine::Color::Rgb(0xA4, 0xA4, 0xA4);
const engine::Color ColorUtils::DefaultNavBarTabColor = engine::Color::Rgb(0x65, 0x5E, 0xBC);
const engine::Color ColorUtils::SelectedNavBarTabColor = engine::Color::Rgb(0x3D, 0x37, 0x81);
const engine::Color ColorUtils::DefaultNavBarIconColor = engine::Color::White();

const std::array<engine::Color, 6>& ColorUtils::s_PresenceUIColors() {
  // Filled on the first call by copying the constants above; the order of the entries is what ties
  // an index to its colour.
  static const std::array<engine::Color, 6> colors{GreenColor, YellowColor, RedColor,
                                                   GrayColor,  GrayColor,   engine::Color{1.0f, 0.4f, 1.0f, 1.0f}};
  return colors;
}

// An index below 0 gives the first entry, green, and one above 5 the last; index 2 gives red.
engine::Color ColorUtils::GetPresenceColor(int index) { return s_PresenceUIColors()[std::clamp(index, 0, 5)]; }
