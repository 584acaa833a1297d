#pragma once
// Every frame of the sprite library, cut to the rect that holds its pixels, packed into as few
// textures (pages) as the renderer's largest texture allows. Each page holds its frames twice:
// as drawn on its left half and mirrored left to right on its right half, so that sprites facing
// either way are copied from the same texture, one copy after another. Made from
// engine::SpriteLibrary and made again when the library changes; the sheets keep their frames.
#include <SDL_rect.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteSheet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

class SpriteAtlas {
 public:
  /// Where a frame is drawn from.
  struct Place {
    SDL_Texture* page = nullptr;  // the page holding the frame; nullptr when it is on none (draw it from its sheet)
    SDL_Rect src{};               // the cut within the page
    SDL_Rect mirrored{};          // the cut mirrored left to right, within the same page
    SDL_Rect cut{};               // the part of the frame worth drawing, top down; w = 0 when it holds nothing
    bool opaque = false;          // every pixel of the cut is fully opaque: it needs no blending
  };

  /// `maxSide`: the largest page side in pixels; 0 takes the renderer's largest texture.
  explicit SpriteAtlas(SDL_Renderer* renderer, int maxSide = 0);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;
  ~SpriteAtlas();

  /// Packs the library again when it changed since the atlas was made.
  void Refresh();
  /// Where frame `frame` of `sheet` is drawn from (packed again first when the library changed). A
  /// sheet the library does not hold is drawn whole from its own texture; a frame out of range holds nothing.
  Place Find(const engine::SpriteSheet& sheet, int frame);
  /// The pages of the atlas, after a Refresh.
  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  /// One frame's cut before it is packed.
  struct Cut {
    const engine::SpriteSheet* sheet;  // its sheet
    int frame;                         // its frame
    SDL_Rect rect;                     // within the frame
  };
  /// The smallest rect of each frame of `sheet` that holds every pixel that is not fully
  /// transparent, and whether that rect is fully opaque.
  static std::vector<Place> Trim(const engine::SpriteSheet& sheet);
  /// Packs `cuts` into pages, filling in their places.
  void Pack(std::vector<Cut>& cuts);
  /// Mirrors the left half (`half` pixels wide) of a page's pixels into its right half and makes the
  /// page's texture; nullptr (logged) when it cannot be made.
  SDL_Texture* Upload(std::vector<std::uint8_t>& pixels, int half, int height);
  void Forget();

  SDL_Renderer* renderer_;                                                   // makes the pages
  int maxWidth_ = 0, maxHeight_ = 0;                                         // largest page
  std::vector<SDL_Texture*> pages_;                                          // the textures
  std::unordered_map<const engine::SpriteSheet*, std::vector<Place>> places_;  // each frame's place, by sheet
  unsigned version_ = 0;                                                     // library version packed
  bool made_ = false;                                                        // packed at least once
};

}  // namespace platform::sdl
