// The wave battle's field as drawn: spawned fighters of both sides appear with their looks, a hurt
// fighter shows its bar, and the player's wall stands with its bar.
#include <cstdlib>

#include "Offscreen.h"
#include "battle/CustomizeCraracter.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "engine/render/HealthBar.h"
#include "scenes/SpawnSetup.h"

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

}  // namespace
