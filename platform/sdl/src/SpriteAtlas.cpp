/*
 * Packs the pixel-holding part of each library sprite frame into shared texture pages, so that
 * many sprites can be copied from one texture. Refresh trims the sheets, and Pack lays the cuts on
 * shelves and hands each full page to Upload, which adds a mirrored copy in the right half. Find
 * looks up where a frame ended up and triggers a rebuild when the library's version has changed. A
 * frame without a page still has its cut, and Painter then draws it from its sheet's own texture.
 */
#include "sdl/SpriteAtlas.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace platform::sdl {

namespace {
constexpr int kUnlimitedSide = 4096;  // the page side when the renderer names no largest texture
constexpr int kHalfWidth = 1024;      // the widest left half of a page: the fighters' frames fill a few rows
constexpr int kPad = 1;               // each cut's edge repeated around it: a copy's border never samples a neighbour
}  // namespace

SpriteAtlas::SpriteAtlas(SDL_Renderer* renderer, int maxSide) : renderer_(renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxWidth_ = info.max_texture_width;
    maxHeight_ = info.max_texture_height;
  }
  if (maxWidth_ <= 0) maxWidth_ = kUnlimitedSide;
  if (maxHeight_ <= 0) maxHeight_ = kUnlimitedSide;
  // The caller's limit can only lower the renderer's: 16384 with a maxSide of 2048 gives 2048, and
  // 0 leaves it alone.
  if (maxSide > 0) {
    maxWidth_ = std::min(maxWidth_, maxSide);
    maxHeight_ = std::min(maxHeight_, maxSide);
  }
}

SpriteAtlas::~SpriteAtlas() { Forget(); }

void SpriteAtlas::Forget() {
  for (SDL_Texture* t : pages_) SDL_DestroyTexture(t);
  pages_.clear();
  places_.clear();
}

// Returns one Place per frame, in frame order, with the tight box around its non-transparent
// pixels. Pixels in columns 3 to 10 give a cut with x 3 and w 8.
std::vector<SpriteAtlas::Place> SpriteAtlas::Trim(const engine::SpriteSheet& sheet) {
  std::vector<Place> places;
  const int w = sheet.width();
  // With too few bytes for the sheet no pixel is read, and its frames count as empty.
  const bool complete = sheet.rgba.size() >= static_cast<std::size_t>(w * sheet.frameHeight * 4);
  auto alpha = [&](int f, int x, int y) {
    // Frames lie side by side, so a row of the sheet runs through all of them; the + 3 picks the
    // alpha byte.
    return sheet.rgba[static_cast<std::size_t>((y * w + f * sheet.frameWidth + x) * 4 + 3)];
  };
  for (int f = 0; f < sheet.frameCount; ++f) {
    int left = sheet.frameWidth, right = -1, top = sheet.frameHeight, bottom = -1;
    for (int y = 0; complete && y < sheet.frameHeight; ++y)
      for (int x = 0; x < sheet.frameWidth; ++x)
        if (alpha(f, x, y) != 0) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    Place p;
    if (right >= 0) {
      p.cut = {left, top, right - left + 1, bottom - top + 1};
      // One pixel below 255 inside the cut clears this, since Painter copies opaque cuts without
      // blending.
      p.opaque = true;
      for (int y = top; p.opaque && y <= bottom; ++y)
        for (int x = left; p.opaque && x <= right; ++x) p.opaque = alpha(f, x, y) == 255;
    }
    places.push_back(p);
  }
  return places;
}

// Places are keyed by the sheet's address, so all of them are dropped and rebuilt whenever the
// library's version moves.
void SpriteAtlas::Refresh() {
  if (made_ && version_ == engine::SpriteLibrary::version()) return;
  Forget();
  made_ = true;
  version_ = engine::SpriteLibrary::version();
  std::vector<Cut> cuts;
  for (const std::string& name : engine::SpriteLibrary::Names()) {
    const engine::SpriteSheet* sheet = engine::SpriteLibrary::Find(name);
    std::vector<Place>& places = places_[sheet] = Trim(*sheet);
    for (int f = 0; f < static_cast<int>(places.size()); ++f)
      if (places[static_cast<std::size_t>(f)].cut.w > 0) cuts.push_back({sheet, f, places[static_cast<std::size_t>(f)].cut});
  }
  Pack(cuts);
}

void SpriteAtlas::Pack(std::vector<Cut>& cuts) {
  // Shelves of cuts, tallest first, left to right; a page is full when the next shelf would not
  // fit under its largest height.
  std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) {
    return a.rect.h != b.rect.h ? a.rect.h > b.rect.h : a.rect.w > b.rect.w;
  });
  // Cuts may use only half of the page width, as the other half holds their mirror images: a limit
  // of 1000 leaves 500.
  const int half = std::min(maxWidth_ / 2, kHalfWidth);
  struct Spot {
    const Cut* cut;
    int x, y;  // the cut's top-left corner on the page
  };
  // Spots point into cuts, which must not change until the last flush.
  std::vector<Spot> spots;
  int x = 0, y = 0, shelf = 0, usedWidth = 0;
  int packed = 0, outside = 0;
  auto flush = [&] {
    if (spots.empty()) return;
    const int height = y + shelf;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(2 * usedWidth * height) * 4, 0);
    for (const Spot& s : spots) {
      const engine::SpriteSheet& sheet = *s.cut->sheet;
      const SDL_Rect& r = s.cut->rect;
      for (int dy = -kPad; dy < r.h + kPad; ++dy)
        for (int dx = -kPad; dx < r.w + kPad; ++dx) {
          // Clamping makes the padding repeat the nearest edge pixel of the cut.
          const int fx = r.x + std::clamp(dx, 0, r.w - 1), fy = r.y + std::clamp(dy, 0, r.h - 1);
          const std::size_t from = static_cast<std::size_t>((fy * sheet.width() + s.cut->frame * sheet.frameWidth + fx) * 4);
          const std::size_t to = static_cast<std::size_t>(((s.y + dy) * 2 * usedWidth + s.x + dx) * 4);
          std::copy_n(sheet.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, pixels.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    SDL_Texture* page = Upload(pixels, usedWidth, height);
    if (page) pages_.push_back(page);
    for (const Spot& s : spots) {
      Place& p = places_[s.cut->sheet][static_cast<std::size_t>(s.cut->frame)];
      // A failed upload leaves this null, which sends Painter to the sheet's texture.
      p.page = page;
      p.src = {s.x, s.y, s.cut->rect.w, s.cut->rect.h};
      // The mirror depends on the final page width, so it is known only now. With usedWidth 100, a
      // cut at x 10 and 30 wide is mirrored at 200 - 10 - 30 = 160.
      p.mirrored = {2 * usedWidth - s.x - s.cut->rect.w, s.y, s.cut->rect.w, s.cut->rect.h};
    }
    packed += static_cast<int>(spots.size());
    spots.clear();
    x = y = shelf = usedWidth = 0;
  };
  for (const Cut& c : cuts) {
    // A 30x40 cut takes up 32x42 with its padding.
    const int w = c.rect.w + 2 * kPad, h = c.rect.h + 2 * kPad;
    if (w > half || h > maxHeight_) {
      ++outside;  // drawn from its own sheet
      continue;
    }
    if (x + w > half) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    // Cuts come tallest first, so later ones on a shelf always fit below the limit, and a page can
    // only end where a new shelf begins.
    if (y + h > maxHeight_) flush();
    spots.push_back({&c, x + kPad, y + kPad});
    x += w;
    shelf = std::max(shelf, h);
    usedWidth = std::max(usedWidth, x);
  }
  flush();
  if (packed + outside == 0) return;
  std::string sizes;
  for (SDL_Texture* page : pages_) {
    int w = 0, h = 0;
    SDL_QueryTexture(page, nullptr, nullptr, &w, &h);
    sizes += (sizes.empty() ? "" : ", ") + std::to_string(w) + "x" + std::to_string(h);
  }
  engine::Debug::Log("The sprite atlas holds {} frames on {} pages ({}); {} are drawn from their own sheets", packed,
                     pages_.size(), sizes, outside);
}

// Fills the right half of pixels in place by reflecting the left half, padding included, then
// makes the texture; returns nullptr if that fails.
SDL_Texture* SpriteAtlas::Upload(std::vector<std::uint8_t>& pixels, int half, int height) {
  const int width = 2 * half;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < half; ++x)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((y * width + x) * 4), 4,
                  pixels.begin() + static_cast<std::ptrdiff_t>((y * width + width - 1 - x) * 4));
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t) {
    engine::Debug::LogError("A sprite atlas page of {}x{} cannot be made ({}); its frames are drawn from their sheets",
                            width, height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);  // crisp pixel art
  return t;
}

SpriteAtlas::Place SpriteAtlas::Find(const engine::SpriteSheet& sheet, int frame) {
  Refresh();
  auto it = places_.find(&sheet);
  if (it == places_.end()) {
    // A sheet outside the library gets its whole frame and no page.
    Place whole;
    whole.cut = {0, 0, sheet.frameWidth, sheet.frameHeight};
    return whole;
  }
  if (frame < 0 || frame >= static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<std::size_t>(frame)];
}

}  // namespace platform::sdl
