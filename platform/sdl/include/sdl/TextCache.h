#pragma once
// Text drawn with SDL2_ttf into textures, kept while they are used: a label whose text does not
// change costs no new texture. Textures are white; the colour is applied when drawing.
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

/// The DejaVu fonts installed from Debian (fonts-dejavu-core).
inline constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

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
  bool Measure(const std::string& text, int pixelSize, bool bold, int* w, int* h);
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
  TTF_Font* Font(int pixelSize, bool bold);

  SDL_Renderer* renderer_;                            // draws the textures
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;   // open fonts by (bold, size)
  std::map<Key, Entry> lines_;                        // drawn lines
  long frame_ = 0;                                    // EndFrame calls so far
  int created_ = 0;                                   // textures made
  bool warned_ = false;                               // the missing font was logged
};

}  // namespace platform::sdl
