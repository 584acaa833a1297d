#include "Painter.h"

#include <algorithm>

namespace platform::sdl {

namespace {
/// Sets the tint of the next copy of `t`; `opaque`: what is copied covers what lies below, so
/// it is copied without blending.
void Tint(SDL_Texture* t, engine::Color c, bool opaque = false) {
  SDL_Color s = ToSdl(c);
  SDL_SetTextureBlendMode(t, opaque && s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, s.r, s.g, s.b);
  SDL_SetTextureAlphaMod(t, s.a);
}
}  // namespace

void Painter::Copying(SDL_Texture* t) {
  if (t != last_) ++switches_;
  last_ = t;
}

void Painter::Sprite(const engine::SpriteSheet& sheet, int frame, const SDL_FRect& dst, double clockwiseDegrees,
                     SDL_FPoint centre, bool flipX, bool flipY, engine::Color tint) {
  if (sheet.frameCount <= 0) return;
  frame = ((frame % sheet.frameCount) + sheet.frameCount) % sheet.frameCount;
  const int fw = sheet.frameWidth, fh = sheet.frameHeight;
  // Most of a part's frame is empty: only the rect that holds pixels is drawn, at the place it
  // has in the whole frame; a frame with nothing in it is not drawn at all.
  SpriteAtlas::Place at;
  at.cut = {0, 0, fw, fh};
  if (trimmed_) {
    at = atlas_.Find(sheet, frame);
    if (at.cut.w <= 0 || at.cut.h <= 0) return;
  }
  const SDL_Rect& cut = at.cut;
  const float sx = dst.w / static_cast<float>(fw), sy = dst.h / static_cast<float>(fh);
  // Where the cut lies in the frame as drawn: a mirrored frame has it mirrored.
  const int cx = flipX ? fw - cut.x - cut.w : cut.x;
  const int cy = flipY ? fh - cut.y - cut.h : cut.y;
  const SDL_FRect part{dst.x + static_cast<float>(cx) * sx, dst.y + static_cast<float>(cy) * sy,
                       static_cast<float>(cut.w) * sx, static_cast<float>(cut.h) * sy};
  // Unturned sprites take the plain copy (much cheaper than a turned one in software), mirrored
  // ones from the mirrored copy of their frame (in the atlas, on the same page; of a sheet, in
  // its mirrored texture, whose frames lie in reverse order).
  const bool plain = clockwiseDegrees == 0.0 && !flipY;
  SDL_Texture* t = at.page;
  SDL_Rect src = plain && flipX ? at.mirrored : at.src;
  if (!t) {
    t = textures_.Get(sheet, plain && flipX);
    const int slot = plain && flipX ? sheet.frameCount - 1 - frame : frame;
    src = {slot * fw + (plain ? cx : cut.x), cut.y, cut.w, cut.h};
  }
  if (!t) return;
  Copying(t);
  if (plain) {
    Tint(t, tint, at.opaque);
    SDL_RenderCopyF(renderer_, t, &src, &part);
    return;
  }
  Tint(t, tint);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // Turned about the same point of the canvas as the whole frame would be.
  SDL_FPoint pivot{centre.x - (part.x - dst.x), centre.y - (part.y - dst.y)};
  SDL_RenderCopyExF(renderer_, t, &src, &part, clockwiseDegrees, &pivot, static_cast<SDL_RendererFlip>(flip));
}

void Painter::NineSlice(const engine::SpriteSheet& sheet, const SDL_FRect& dst, float pixelScale, engine::Color tint) {
  SDL_Texture* t = textures_.Get(sheet);
  if (!t) return;
  Copying(t);
  Tint(t, tint);
  const int b = std::min({sheet.sliceBorder, sheet.frameWidth / 2, sheet.frameHeight / 2});
  if (b <= 0) {
    SDL_Rect src{0, 0, sheet.frameWidth, sheet.frameHeight};
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  // Edges keep their size unless the box is too small for them.
  float bx = std::min(static_cast<float>(b) * pixelScale, dst.w / 2);
  float by = std::min(static_cast<float>(b) * pixelScale, dst.h / 2);
  const int sx[4] = {0, b, sheet.frameWidth - b, sheet.frameWidth};
  const int sy[4] = {0, b, sheet.frameHeight - b, sheet.frameHeight};
  const float dx[4] = {dst.x, dst.x + bx, dst.x + dst.w - bx, dst.x + dst.w};
  const float dy[4] = {dst.y, dst.y + by, dst.y + dst.h - by, dst.y + dst.h};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_FRect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (src.w > 0 && src.h > 0 && to.w > 0 && to.h > 0) SDL_RenderCopyF(renderer_, t, &src, &to);
    }
}

void Painter::Fill(const SDL_FRect& r, engine::Color c) {
  SDL_Color s = ToSdl(c);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
  SDL_RenderFillRectF(renderer_, &r);
}

void Painter::Texture(SDL_Texture* t, const SDL_FRect& dst, engine::Color c, const SDL_Rect* src) {
  if (!t) return;
  Copying(t);
  Tint(t, c);
  SDL_RenderCopyF(renderer_, t, src, &dst);
}

}  // namespace platform::sdl
