#pragma once
// The game's fonts opened with SDL2_ttf, one per weight and size, kept open. They measure text for
// the interface's layout and draw it for the text cache; no window is needed to measure.
#include <map>
#include <string>
#include <utility>

#include "engine/ui/TextMeasure.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

/// The DejaVu fonts installed from Debian (fonts-dejavu-core).
inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class FontSet : public engine::ui::TextMeasure {
 public:
  FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet() override;

  /// The font at `pixelSize`; nullptr when the font file is missing (logged once).
  TTF_Font* Font(int pixelSize, bool bold);
  bool Measure(const std::string& text, int pixelSize, bool bold, int* width, int* height) override;

 private:
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // open fonts by (bold, size)
  bool warned_ = false;                              // the missing font was logged
};

}  // namespace platform::sdl
