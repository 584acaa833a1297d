/*
 * Draws one frame of the world through the main camera. Draw gathers active sprites and non-empty
 * particle emitters into one list, sorts it from far to near and hands each item to DrawSprite or
 * DrawParticles, which turn world units into pixels with the camera's pixelsPerUnit. Health bars
 * come after the whole list, so they lie over it whatever their depth. Without a main camera, or
 * with a size of zero or less, nothing is drawn and both counters stay at 0.
 */
#include "sdl/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Painter.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HealthBar.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

namespace platform::sdl {

namespace {

struct Item {
  float depth;                                    // larger is drawn first
  int order;                                      // sorting order at equal depth
  const engine::SpriteRenderer* sprite = nullptr; // one of these two
  const engine::ParticleEmitter* particles = nullptr;
};

// The pivot is a fraction of the sheet, with y counted from the bottom while screen y runs down.
// With h = 100 and pivot.y = 0.25, centre.y is 75, so the top edge lies 75 pixels above the
// anchor. A flip mirrors the pivot too, which keeps the anchor on the same point of the picture.
void DrawSprite(Painter& p, const engine::Camera& cam, const engine::SpriteRenderer& r) {
  const engine::SpriteSheet* sheet = engine::SpriteLibrary::Find(r.drawnSprite());
  if (!sheet) return;
  const engine::Transform& t = r.transform();
  engine::Vec3 scale = t.lossyScale();
  engine::Vec2 size = sheet->worldSize();
  float ppu = cam.pixelsPerUnit();
  float w = std::fabs(scale.x) * size.x * ppu, h = std::fabs(scale.y) * size.y * ppu;
  // A negative x scale and flipX cancel each other out.
  bool flipX = (scale.x < 0) != r.flipX, flipY = scale.y < 0;
  SDL_FPoint centre{(flipX ? 1.0f - sheet->pivot.x : sheet->pivot.x) * w,
                    (flipY ? sheet->pivot.y : 1.0f - sheet->pivot.y) * h};
  engine::Vec2 anchor = cam.WorldToScreen(t.position());
  SDL_FRect dst{anchor.x - centre.x, anchor.y - centre.y, w, h};
  p.Sprite(*sheet, r.drawnFrame(), dst, -static_cast<double>(t.rotation()), centre, flipX, flipY, r.color);
}

void DrawParticles(Painter& p, const engine::Camera& cam, const engine::ParticleEmitter& e) {
  float ppu = cam.pixelsPerUnit();
  for (const engine::Particle& q : e.particles()) {
    engine::Vec2 at = cam.WorldToScreen(q.position);
    engine::Color c = e.ColorOf(q);
    // Tiny or distant particles still cover 2 pixels.
    float s = std::max(2.0f, q.size * ppu);
    switch (e.settings.shape) {
      case engine::ParticleShape::Square:
        p.Fill({at.x - s / 2, at.y - s / 2, s, s}, c);
        break;
      case engine::ParticleShape::Streak: {
        // The tail grows with speed: 10 units per second at 50 pixels per unit gives 10 * 0.04 *
        // 50 = 20 pixels. It rises straight up from the particle, whatever the direction of the
        // velocity.
        float len = std::max(s, q.velocity.Magnitude() * 0.04f * ppu);
        p.Fill({at.x - s / 2, at.y - len, s, len}, c);
        break;
      }
      case engine::ParticleShape::Plus:
        p.Fill({at.x - s / 2, at.y - s / 6, s, s / 3}, c);
        p.Fill({at.x - s / 6, at.y - s / 2, s / 3, s}, c);
        break;
    }
  }
}

void DrawHealthBar(Painter& p, const engine::Camera& cam, const engine::HealthBar& bar) {
  float ppu = cam.pixelsPerUnit();
  engine::Vec2 c = cam.WorldToScreen(bar.centre());
  float w = bar.size.x * ppu, h = std::max(3.0f, bar.size.y * ppu);
  SDL_FRect back{c.x - w / 2, c.y - h / 2, w, h};
  p.Fill({back.x - 2, back.y - 2, back.w + 4, back.h + 4}, engine::Color::Rgb(20, 16, 24));
  p.Fill(back, bar.backColor);
  p.Fill({back.x, back.y, w * bar.fill(), h}, bar.fillColor);
}

}  // namespace

void WorldRenderer::DrawWholeFrames(bool on) { painter_.SetTrimmed(!on); }

void WorldRenderer::Draw(engine::World& world) {
  drawn_ = 0;
  switches_ = 0;
  const engine::Camera* cam = engine::Camera::main();
  if (!cam || cam->orthographicSize <= 0) return;
  std::vector<Item> items;
  for (const engine::SpriteRenderer* r : world.FindObjectsOfType<engine::SpriteRenderer>())
    if (r->isActiveAndEnabled() && !r->drawnSprite().empty()) items.push_back({r->depth(), r->sortingOrder, r, nullptr});
  for (const engine::ParticleEmitter* e : world.FindObjectsOfType<engine::ParticleEmitter>())
    if (e->isActiveAndEnabled() && !e->particles().empty())
      items.push_back({e->transform().position().z, 0, nullptr, e});
  // Emitters have order 0, so at equal depth they come after sprites of negative order. Full ties
  // keep the order of gathering, sprites before emitters.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  painter_.TakeTextureSwitches();
  for (const Item& it : items) {
    if (it.sprite) DrawSprite(painter_, *cam, *it.sprite);
    else DrawParticles(painter_, *cam, *it.particles);
  }
  drawn_ = static_cast<int>(items.size());
  // Taken before the bars are drawn, so switches_ covers the sorted list only.
  switches_ = painter_.TakeTextureSwitches();
  for (const engine::HealthBar* bar : world.FindObjectsOfType<engine::HealthBar>())
    if (bar->isActiveAndEnabled() && bar->visible()) DrawHealthBar(painter_, *cam, *bar);
}

}  // namespace platform::sdl
