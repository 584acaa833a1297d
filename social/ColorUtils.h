#pragma once
// The colours of the friends screen: presence dots and the tab bar.
#include <array>

#include "engine/Math.h"

/// Static colours; presence colour i is for availability i + 1.
class ColorUtils {
 public:
  static const engine::Color GreenColor;              // #7ED321, online
  static const engine::Color YellowColor;             // #FDCC51, busy
  static const engine::Color RedColor;                // #F70808, away
  static const engine::Color GrayColor;               // #A4A4A4, invisible and offline
  static const engine::Color DefaultNavBarTabColor;   // #655EBC
  static const engine::Color SelectedNavBarTabColor;  // #3D3781
  static const engine::Color DefaultNavBarIconColor;  // white

  /// The presence colour of `index` clamped to 0..5 (callers pass the availability minus one).
  static engine::Color GetPresenceColor(int index);

 private:
  static const std::array<engine::Color, 6>& s_PresenceUIColors();
};
