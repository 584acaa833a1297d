/*
 * Draws the interface by walking the UI system's draw list in order and turning each image, text
 * or dropdown list into Painter calls. Each item is drawn under its own clip, which ends before
 * the next item starts. Text is first laid out by layout_, then its lines come from the texture
 * cache at the fitted size. Both use the same fonts, so measured and drawn widths belong together.
 */
#include "sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "Painter.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "sdl/TextCache.h"

namespace platform::sdl {

namespace {

using engine::Rect;
using engine::ui::DrawItem;

SDL_FRect ToF(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Only the weight is passed on to the text cache; the slant of BoldAndItalic is not.
bool IsBold(engine::ui::FontStyle s) {
  return s == engine::ui::FontStyle::Bold || s == engine::ui::FontStyle::BoldAndItalic;
}

// Clips drawing to `item`'s mask for the life of the object.
class Clip {
 public:
  Clip(SDL_Renderer* r, const DrawItem& item) : r_(r), on_(item.clipped) {
    if (!on_) return;
    SDL_Rect c{static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
               static_cast<int>(std::ceil(item.clip.width)), static_cast<int>(std::ceil(item.clip.height))};
    SDL_RenderSetClipRect(r_, &c);
  }
  ~Clip() {
    if (on_) SDL_RenderSetClipRect(r_, nullptr);
  }
  // A copy's destructor would lift the clip while the first object still needs it.
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

 private:
  SDL_Renderer* r_;
  bool on_;
};

// A pie of the sheet's first frame over `r`, from `origin` (0 bottom, 1 right, 2 top, 3 left).
void Radial(Painter& p, SDL_Texture* t, const engine::SpriteSheet* sheet, const Rect& r, float amount, int origin,
            bool clockwise, engine::Color c) {
  // Segments of a full turn, 7.5 degrees each; an amount of 0.25 takes 12 of them over 90 degrees.
  constexpr int kSteps = 48;
  SDL_Color col = ToSdl(c);
  float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
  // The first frame's share of the sheet's width: 0.25 for a sheet of four frames, so the texture
  // coordinates stay inside that frame.
  float u1 = sheet ? static_cast<float>(sheet->frameWidth) / static_cast<float>(sheet->width()) : 1.0f;
  float start = static_cast<float>(origin) * 90.0f;  // degrees clockwise from straight down
  std::vector<SDL_Vertex> v;
  auto point = [&](float deg) {
    float rad = deg * engine::kDeg2Rad;
    // Reach the rect's edge: scale the unit direction until it touches the border.
    float dx = -std::sin(rad), dy = std::cos(rad);
    // The longer component becomes 1. At 45 degrees both are about 0.707, k is about 1.414, and
    // the point lands on a corner of the rect.
    float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    float ux = 0.5f + dx * k * 0.5f, uy = 0.5f + dy * k * 0.5f;
    return SDL_Vertex{{r.x + ux * r.width, r.y + uy * r.height}, col, {ux * u1, uy}};
  };
  int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
  float sweep = 360.0f * amount * (clockwise ? 1.0f : -1.0f);
  // Each step is a triangle of its own, because SDL_RenderGeometry without indices reads the
  // vertices in threes.
  for (int i = 0; i < steps; ++i) {
    v.push_back({{cx, cy}, col, {0.5f * u1, 0.5f}});
    v.push_back(point(start + sweep * static_cast<float>(i) / static_cast<float>(steps)));
    v.push_back(point(start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps)));
  }
  // Without a texture, SDL fills the triangles with the vertex colour alone.
  SDL_RenderGeometry(p.renderer(), t, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace

// The layout borrows the cache's fonts, so the cache has to outlive this object.
UiRenderer::UiRenderer(Painter& painter, TextCache& text) : painter_(painter), text_(text), layout_(text.fonts()) {}

void UiRenderer::Draw(engine::World&) {
  for (const DrawItem& item : engine::ui::UISystem::DrawList()) {
    Clip clip(painter_.renderer(), item);
    switch (item.kind) {
      case DrawItem::Kind::Image: DrawImage(item); break;
      case DrawItem::Kind::Text: DrawText(item); break;
      case DrawItem::Kind::DropdownList: DrawDropdownList(item); break;
    }
  }
}

void UiRenderer::DrawImage(const DrawItem& item) {
  const auto* image = dynamic_cast<const engine::ui::Image*>(item.graphic);
  const engine::SpriteSheet* sheet = item.sprite.empty() ? nullptr : engine::SpriteLibrary::Find(item.sprite);
  Rect r = item.rect;
  if (!image) return;
  using engine::ui::ImageType;
  // Aspect fitting below applies to Simple and Filled images only; sliced and tiled ones cover the
  // full rect.
  bool filled = image->type == ImageType::Filled;
  if (sheet && image->preserveAspect && (image->type == ImageType::Simple || filled))
    r = engine::ui::Image::FitAspect(r, static_cast<float>(sheet->frameWidth) / static_cast<float>(sheet->frameHeight));
  // Handled before the check for a missing sheet, since a pie can also be drawn in plain colour.
  if (filled && image->fillMethod == engine::ui::FillMethod::Radial360) {
    // Radial makes at least one step, so an empty pie has to be stopped here.
    if (image->fillAmount() <= 0.0f) return;
    SDL_Texture* t = nullptr;
    if (sheet) t = painter_.TextureOf(*sheet);
    Radial(painter_, t, sheet, r, image->fillAmount(), image->fillOrigin, image->fillClockwise, item.color);
    return;
  }
  // No sprite name, or one the library doesn't know: the tint itself is drawn as a solid box.
  if (!sheet) {
    Rect shown = filled ? image->FilledRect(r) : r;
    painter_.Fill(ToF(shown), item.color);
    return;
  }
  switch (image->type) {
    case ImageType::Sliced:
      painter_.NineSlice(*sheet, ToF(r), kPixelScale, item.color);
      break;
    case ImageType::Tiled: {
      float tw = static_cast<float>(sheet->frameWidth) * kPixelScale, th = static_cast<float>(sheet->frameHeight) * kPixelScale;
      // Tiles keep their full size, so the last one in a row or column may stick out and is cut
      // here. With 32-unit tiles on a width of 100, the fourth covers 96 to 128 and shows only up
      // to 100.
      Clip clip(painter_.renderer(), DrawItem{DrawItem::Kind::Image, nullptr, nullptr, r, true, r, {}, {}, 0});
      for (float y = r.y; y < r.y + r.height; y += th)
        for (float x = r.x; x < r.x + r.width; x += tw)
          painter_.Sprite(*sheet, 0, {x, y, tw, th}, 0, {0, 0}, false, false, item.color);
      break;
    }
    case ImageType::Filled: {
      // Show the same share of the sprite as of the rect.
      Rect shown = image->FilledRect(r);
      if (shown.width <= 0 || shown.height <= 0) return;
      // Filling the left half of a 16-pixel frame copies 8 source pixels. A sliver of 2 percent
      // would round to 0, so at least one pixel is taken to keep it visible.
      SDL_Rect src{static_cast<int>(std::lround((shown.x - r.x) / r.width * static_cast<float>(sheet->frameWidth))),
                   static_cast<int>(std::lround((shown.y - r.y) / r.height * static_cast<float>(sheet->frameHeight))),
                   std::max(1, static_cast<int>(std::lround(shown.width / r.width * static_cast<float>(sheet->frameWidth)))),
                   std::max(1, static_cast<int>(std::lround(shown.height / r.height * static_cast<float>(sheet->frameHeight))))};
      painter_.Texture(painter_.TextureOf(*sheet), ToF(shown), item.color, &src);
      break;
    }
    case ImageType::Simple:  // turned with its object, counter-clockwise, about its middle
      painter_.Sprite(*sheet, 0, ToF(r), -static_cast<double>(image->gameObject().transform().rotation()),
                      {r.width / 2, r.height / 2}, false, false, item.color);
      break;
  }
}

void UiRenderer::DrawText(const DrawItem& item) {
  const auto* t = dynamic_cast<const engine::ui::Text*>(item.graphic);
  if (!t) return;
  const Rect& r = item.rect;
  bool bold = IsBold(t->fontStyle);
  const engine::ui::TextFit& fit = layout_.Fit(*t, {r.width, r.height});
  int size = fit.fontSize;
  float lineHeight = fit.lineHeight;
  // Alignment counts row by row through a 3x3 grid: 5 gives column 2 and row 1, the middle right.
  int a = static_cast<int>(t->alignment);
  int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float lastRight = r.x, lastY = r.y;
  for (const engine::ui::TextFit::Line& l : fit.lines) {
    const TextCache::Line* line = text_.Get(l.text, size, bold);
    float x = r.x + l.rect.x, y = r.y + l.rect.y;
    if (line) painter_.Texture(line->texture, {std::round(x), std::round(y), static_cast<float>(line->width),
                                               static_cast<float>(line->height)}, item.color);
    // Updated even when the line has no texture, so the caret still finds its place.
    lastRight = x + l.rect.width;
    // Goes back from the line's own box to the top of its full line slot: with a line height of 40
    // and a box 30 high at y 105, the slot starts at 100.
    lastY = r.y + l.rect.y - (lineHeight - l.rect.height) / 2;
  }
  // The caret of a focused text input, after the shown text up to the caret (one line).
  const engine::GameObject* parent = t->gameObject().parent();
  const auto* field = parent ? parent->GetComponent<engine::ui::InputField>() : nullptr;
  if (field && field->isFocused() && field->textComponent.get() == t) {
    // Blinks twice a second in real time.
    if (static_cast<long long>(engine::Time::realtimeSinceStartup() * 2.0) % 2 == 1) return;
    std::string shown = field->displayText();
    // The caret counts code points, while substr needs bytes, so UTF-8 continuation bytes are
    // skipped along with their lead byte. In "aéb" a caret at 2 becomes byte 3.
    int caret = field->caretPosition(), cps = 0;
    std::size_t byte = 0;
    while (byte < shown.size() && cps < caret) {
      ++byte;
      while (byte < shown.size() && (static_cast<unsigned char>(shown[byte]) & 0xC0) == 0x80) ++byte;
      ++cps;
    }
    int w = 0, h = 0;
    float x = lastRight;
    if (!shown.empty()) {
      // The line's left edge is found by going back from its right edge. With the edge at 300, a
      // full width of 120 and 50 up to the caret, x becomes 230. A failed measurement counts as 0.
      float start = lastRight - (text_.Measure(shown, size, bold, &w, &h) ? static_cast<float>(w) : 0.0f);
      x = start + (text_.Measure(shown.substr(0, byte), size, bold, &w, &h) ? static_cast<float>(w) : 0.0f);
    } else {
      // Empty text has no line to follow, so the alignment places the caret: centred in a rect at
      // x 10 and 200 wide, it starts from 110.
      x = r.x + (col == 0 ? 0.0f : col == 1 ? r.width / 2 : r.width);
      lastY = r.y + (row == 0 ? 0.0f : row == 1 ? (r.height - lineHeight) / 2 : r.height - lineHeight);
    }
    engine::Color c = t->color;
    painter_.Fill({x + 1, lastY + lineHeight * 0.1f, 3, lineHeight * 0.8f}, c);
  }
}

// Draws the panel first, then for each option its background and its text on top. Without a
// caption to copy from, size and colour fall back to fixed values.
void UiRenderer::DrawDropdownList(const DrawItem& item) {
  const engine::ui::Dropdown* d = item.dropdown;
  if (!d) return;
  if (const engine::SpriteSheet* panel = engine::SpriteLibrary::Find("ui/field"))
    painter_.NineSlice(*panel, ToF(item.rect), kPixelScale, engine::Color::White());
  else
    painter_.Fill(ToF(item.rect), engine::Color::Rgb(250, 245, 230));
  const engine::ui::Text* caption = d->captionText.get();
  int size = caption ? caption->fontSize : 28;
  engine::Color ink = caption ? caption->color : engine::Color::Rgb(50, 50, 50);
  for (int i = 0; i < static_cast<int>(d->options.size()); ++i) {
    Rect ir = d->ItemRect(i);
    // The highlight wins when the highlighted item is also the selected one.
    if (i == d->highlightedItem()) painter_.Fill(ToF(ir), engine::Color::Rgb(240, 170, 50, 200));
    else if (i == d->value()) painter_.Fill(ToF(ir), engine::Color::Rgb(230, 220, 190));
    // An item's text is fitted like a one-line label inset from the item's sides.
    constexpr float kInset = 16;
    // The inset comes off both sides, so an item 200 wide leaves 168 for its text.
    const engine::ui::TextFit& fit = layout_.Fit(d->options[static_cast<std::size_t>(i)], size, false, false, 1.0f,
                                                 engine::ui::TextAnchor::MiddleLeft, {ir.width - 2 * kInset, ir.height});
    for (const engine::ui::TextFit::Line& l : fit.lines) {
      const TextCache::Line* line = text_.Get(l.text, fit.fontSize, false);
      // A line the cache cannot supply, such as an empty one, is skipped and the rest still drawn.
      if (!line) continue;
      painter_.Texture(line->texture, {std::round(ir.x + kInset + l.rect.x), std::round(ir.y + l.rect.y),
                                       static_cast<float>(line->width), static_cast<float>(line->height)}, ink);
    }
  }
}

}  // namespace platform::sdl
