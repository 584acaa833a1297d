// The wave battle's field as drawn: spawned fighters of both sides appear with their looks, a hurt
// fighter shows its bar, and the player's wall stands with its bar.
#include <cstdlib>
#include <vector>

#include "Offscreen.h"
#include "battle/CustomizeCraracter.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "engine/render/HealthBar.h"
#include "scenes/SpawnSetup.h"
#include "sdl/WorldRenderer.h"

namespace {

using Kind = SpawnManager::CharacterType;

class BattleFieldDrawingTest : public wgtest::Offscreen {
 protected:
  /// Canvas pixels inside the box of `half` world units around `centre` that are not background.
  int DrawnAround(engine::Vec2 centre, engine::Vec2 half) {
    const engine::Vec2 a = camera->WorldToScreen({centre.x - half.x, centre.y + half.y, 0});
    const engine::Vec2 b = camera->WorldToScreen({centre.x + half.x, centre.y - half.y, 0});
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); y += 2)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); x += 2)
        n += presenter->CanvasPixel(x, y) != wgtest::kBlack;
    return n;
  }
};

TEST_F(BattleFieldDrawingTest, SpawnedFightersOfBothSidesAndTheWallAreDrawnWithTheirBars) {
  SpawnManager* spawn = scenes::BuildSpawning(h.world());
  h.Step();
  CustomizeCraracter* unit = spawn->Spawn(Kind::Spear, false, 7);
  CustomizeCraracter* monster = spawn->Spawn(Kind::Slime, true, 1);
  unit->transform().SetPosition({-3, -2, -40});
  monster->transform().SetPosition({3, -2, -40});
  Frame();
  EXPECT_EQ(DrawnAround({0, -1.5f}, {1.5f, 1.5f}), 0);  // between them the field is empty
  EXPECT_GT(DrawnAround({-3, -1.5f}, {1, 1}), 40);
  EXPECT_GT(DrawnAround({3, -1.5f}, {1, 1}), 20);
  const engine::Vec3 wall = scenes::kPlayerWall;
  EXPECT_GT(DrawnAround({wall.x, wall.y}, {1, 1}), 40);

  monster->GetHealth()->Damage(3);
  Frame();
  const engine::HealthBar& bar = *monster->GetComponent<engine::HealthBar>();
  const engine::Vec2 full = camera->WorldToScreen({bar.centre().x - 0.4f, bar.centre().y, 0});
  EXPECT_EQ(presenter->CanvasPixel(static_cast<int>(full.x), static_cast<int>(full.y)) >> 8,
            0x50DC5Au);  // the health left, in the bar's fill colour
  if (const char* shot = std::getenv("WG_SHOT")) presenter->SaveScreenshot(shot);
}

TEST_F(BattleFieldDrawingTest, FightersDrawnByTheirFilledRectsLookAsWhenDrawnWhole) {
  // Every kind on both sides, facing both ways, one of them turned: drawn from the atlas by the
  // rects that hold pixels, the field looks as with every part's frame drawn whole from its sheet,
  // and every sprite comes from the same page.
  SpawnManager* spawn = scenes::BuildSpawning(h.world());
  h.Step();
  for (int k = 0; k <= static_cast<int>(Kind::Zombie); ++k) {
    for (bool enemy : {false, true}) {
      CustomizeCraracter* c = spawn->Spawn(static_cast<Kind>(k), enemy, 3);
      const float x = -5.5f + static_cast<float>(k) * 1.2f + (enemy ? 0.5f : 0.0f);
      c->transform().SetPosition({x, enemy ? -3.2f : -2.7f, -40});
      if (enemy) c->transform().SetLocalScale({-1, 1, 1});
      if (k == 3 && enemy) c->transform().SetLocalRotation(20);
    }
  }
  h.Step(20);  // into their poses
  // The box around the fighters, read pixel by pixel.
  const engine::Vec2 from = camera->WorldToScreen({-6.5f, -0.5f, 0});
  const engine::Vec2 to = camera->WorldToScreen({6.5f, -3.8f, 0});
  const int x0 = static_cast<int>(from.x), y0 = static_cast<int>(from.y);
  const int w = static_cast<int>(to.x) - x0, hgt = static_cast<int>(to.y) - y0;
  auto draw = [&](bool whole) {
    presenter->worldRenderer().DrawWholeFrames(whole);
    presenter->Render(h.world());
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < hgt; ++y)
      for (int x = 0; x < w; ++x) pixels.push_back(presenter->CanvasPixel(x0 + x, y0 + y));
    return pixels;
  };
  const std::vector<std::uint32_t> whole = draw(true);
  const std::vector<std::uint32_t> trimmed = draw(false);
  EXPECT_EQ(presenter->worldRenderer().textureSwitchesLastFrame(), 1);
  presenter->worldRenderer().DrawWholeFrames(false);
  auto near = [](std::uint32_t p, std::uint32_t q) {
    for (int shift = 8; shift < 32; shift += 8)
      if (std::abs(static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF)) > 8) return false;
    return true;
  };
  // A scaled rect's edge may land a canvas pixel apart: a pixel matches when the other picture
  // has its colour at the same place or next to it, and a few in a hundred may not.
  auto unmatched = [&](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int n = 0;
    for (int y = 1; y + 1 < hgt; ++y)
      for (int x = 1; x + 1 < w; ++x) {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx)
            found = near(a[static_cast<std::size_t>(y * w + x)], b[static_cast<std::size_t>((y + dy) * w + x + dx)]);
        n += !found;
      }
    return n;
  };
  int drawn = 0;
  for (std::uint32_t p : whole) drawn += p != wgtest::kBlack;
  EXPECT_GT(drawn, 20000);
  EXPECT_LE(unmatched(trimmed, whole), drawn / 100);
  EXPECT_LE(unmatched(whole, trimmed), drawn / 100);
}

}  // namespace
