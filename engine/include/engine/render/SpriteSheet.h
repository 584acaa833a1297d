#pragma once
// Pixel images that the world draws: one sheet holds one sprite or the frames of one animation,
// side by side. The art made at start-up fills the library; the presentation layer uploads it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

/// One sprite or a strip of animation frames of equal size, RGBA with 8 bits a channel.
struct SpriteSheet {
  std::string name;                 // key in the library, e.g. "slime/walk"
  int frameWidth = 0;               // pixels of one frame
  int frameHeight = 0;              // pixels of one frame
  int frameCount = 1;               // frames side by side, left to right
  float pixelsPerUnit = 16.0f;      // pixels in one world unit
  Vec2 pivot{0.5f, 0.0f};           // the object's position inside a frame, 0..1 from bottom-left
  int sliceBorder = 0;              // pixels of a frame's edge kept unstretched when drawn larger (panels)
  std::vector<std::uint8_t> rgba;   // (frameWidth * frameCount) x frameHeight pixels, rows top down

  int width() const { return frameWidth * frameCount; }
  /// Size of one frame in world units at scale 1.
  Vec2 worldSize() const {
    return {static_cast<float>(frameWidth) / pixelsPerUnit, static_cast<float>(frameHeight) / pixelsPerUnit};
  }
  /// The pixel (x, y) of frame `frame` as 0xRRGGBBAA; 0 outside the frame.
  std::uint32_t Pixel(int frame, int x, int y) const;
};

/// Every sheet of the running game by name. Sheets are kept for the life of the program.
class SpriteLibrary {
 public:
  /// Adds or replaces a sheet; replacing bumps `version` so drawn copies are refreshed.
  static void Add(SpriteSheet sheet);
  /// The sheet called `name`, or nullptr.
  static const SpriteSheet* Find(std::string_view name);
  /// Names of every sheet, sorted.
  static std::vector<std::string> Names();
  /// Counts additions and replacements.
  static unsigned version() { return version_; }
  /// Forgets every sheet (tests).
  static void Clear();

 private:
  static inline std::unordered_map<std::string, SpriteSheet> sheets_;  // by name
  static inline unsigned version_ = 0;                                  // bumped on every change
};

}  // namespace engine
