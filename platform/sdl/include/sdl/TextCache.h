#pragma once
// Text drawn with SDL2_ttf into textures, kept while they are used: a label whose text does not
// change costs no new texture. Textures are white; the colour is applied when drawing.
#include <map>
#include <string>
#include <tuple>

#include "sdl/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class TextCache {
 public:
  /// A drawn line of text.
  struct Line {
    SDL_Texture* texture = nullptr;  // white text on clear, owned by the cache
    int width = 0;                   // pixels
    int height = 0;                  // pixels
  };

  explicit TextCache(SDL_Renderer* renderer);
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  ~TextCache();

  /// The texture of `text` at `pixelSize`; nullptr for empty text or when the font is missing
  /// (logged once). The pointer stays valid until the next EndFrame.
  const Line* Get(const std::string& text, int pixelSize, bool bold = false);
  /// Width and height `text` would take, without drawing it.
  bool Measure(const std::string& text, int pixelSize, bool bold, int* w, int* h) {
    return fonts_.Measure(text, pixelSize, bold, w, h);
  }
  /// The fonts that draw the lines (they measure for the layout too).
  FontSet& fonts() { return fonts_; }
  /// Forgets the lines that were not asked for during the last `keepFrames` frames.
  void EndFrame(int keepFrames = 120);

  /// Textures made so far, and lines held now.
  int texturesCreated() const { return created_; }
  int size() const { return static_cast<int>(lines_.size()); }

 private:
  using Key = std::tuple<bool, int, std::string>;  // bold, size, text
  struct Entry {
    Line line;          // the texture
    long lastUsed = 0;  // frame in which it was last asked for
  };

  SDL_Renderer* renderer_;       // draws the textures
  FontSet fonts_;                // the fonts by weight and size
  std::map<Key, Entry> lines_;   // drawn lines
  long frame_ = 0;               // EndFrame calls so far
  int created_ = 0;              // textures made
};

}  // namespace platform::sdl
