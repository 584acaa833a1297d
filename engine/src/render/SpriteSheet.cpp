/*
 * Keeps sprite sheets by name and reads single pixels from them as packed RGBA, with 0 for
 * anything out of range. Add and Clear both raise version_, which marks the contents as changed.
 */
#include "engine/render/SpriteSheet.h"

#include <algorithm>

namespace engine {

std::uint32_t SpriteSheet::Pixel(int frame, int x, int y) const {
  if (frame < 0 || frame >= frameCount || x < 0 || x >= frameWidth || y < 0 || y >= frameHeight) return 0;
  // Frames lie side by side in one row: with frameWidth 16, frame 2 and x 3 give column 35.
  std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width()) +
                   static_cast<std::size_t>(frame * frameWidth + x)) * 4;
  if (i + 3 >= rgba.size()) return 0;
  return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) |
         std::uint32_t{rgba[i + 3]};
}

void SpriteLibrary::Add(SpriteSheet sheet) {
  // Copied first, because the move below takes the sheet's name with it.
  std::string key = sheet.name;
  sheets_[key] = std::move(sheet);
  ++version_;
}

// The pointer aims into the map, so Clear invalidates it.
const SpriteSheet* SpriteLibrary::Find(std::string_view name) {
  auto it = sheets_.find(std::string(name));
  return it == sheets_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> out;
  out.reserve(sheets_.size());
  for (const auto& [name, sheet] : sheets_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

void SpriteLibrary::Clear() {
  sheets_.clear();
  ++version_;
}

}  // namespace engine
