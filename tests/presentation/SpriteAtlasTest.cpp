// Sprites drawn from the atlas look exactly as when their frames are drawn whole from their own
// sheets: fighter parts, weapons, monsters, heroes and the sky, tinted, mirrored either way,
// flipped upside down and turned, on one page and on many small ones.
#include <string>
#include <vector>

#include "Offscreen.h"
#include "sdl/SpriteAtlas.h"
#include "sdl/WorldRenderer.h"

namespace {

using engine::Color;

/// The parameter: the largest atlas page side, 0 for the renderer's largest texture.
class SpriteAtlasTest : public wgtest::Offscreen, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    Offscreen::SetUp();
    if (GetParam() > 0) {
      presenter.reset();
      platform::sdl::PresenterOptions o;
      o.offscreen = true;
      o.sound = false;
      o.atlasPageSide = GetParam();
      std::string error;
      presenter = platform::sdl::Presenter::Create(o, &error);
      ASSERT_TRUE(presenter) << error;
    }
    camera->orthographicSize = 5.625f;                   // 96 canvas pixels a unit: 6 for each sprite pixel
    camera->backgroundColor = Color::Rgb(60, 90, 120);  // what a copy without blending would overwrite
  }

  /// The canvas around a sprite standing at `at`, drawn whole from its sheet or from the atlas.
  std::vector<std::uint32_t> Drawn(bool whole, engine::Vec2 at) {
    presenter->worldRenderer().DrawWholeFrames(whole);
    Frame();
    presenter->worldRenderer().DrawWholeFrames(false);
    const engine::Vec2 c = camera->WorldToScreen({at.x, at.y, 0});
    std::vector<std::uint32_t> pixels;
    for (int y = static_cast<int>(c.y) - 200; y < static_cast<int>(c.y) + 200; ++y)
      for (int x = static_cast<int>(c.x) - 200; x < static_cast<int>(c.x) + 200; ++x)
        pixels.push_back(presenter->CanvasPixel(x, y));
    return pixels;
  }
};

TEST_P(SpriteAtlasTest, FramesDrawnFromTheAtlasMatchTheirOwnSheetsPixelForPixel) {
  struct Case {
    const char* sheet;
    int frame;
    Color tint;
    engine::Vec2 scale;  // a negative x mirrors, a negative y turns upside down
    bool flipX;
    float degrees;       // anticlockwise turn
  };
  const Case cases[] = {
      {"fighter/cloth/idle", 0, Color::Rgb(200, 60, 60), {1, 1}, false, 0},
      {"fighter/weapon/bow/attack", 2, Color::White(), {-1, 1}, false, 0},
      {"fighter/hair/walk", 1, Color::Rgb(90, 60, 30), {-1, 1}, true, 0},  // mirrored twice
      {"slime/walk", 1, {0.4f, 1.0f, 0.6f, 0.5f}, {1, 1}, true, 0},      // half see-through
      {"hero/whitereaper/attack", 3, Color::White(), {1, 1}, false, 0},
      {"zombie/death", 2, Color::Rgb(180, 220, 180), {1, -1}, false, 0},
      {"spider/attack", 0, Color::White(), {1, 1}, true, 90},
      {"scenery/sky", 0, Color::Rgb(255, 200, 200), {4, 1}, false, 0},     // fully opaque: copied unblended
      {"scenery/hills", 0, Color::White(), {-0.5f, 0.5f}, false, 0},         // too wide for a small page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const engine::SpriteSheet* sheet = engine::SpriteLibrary::Find(c.sheet);
    ASSERT_TRUE(sheet);
    engine::GameObject* o = h.world().CreateObject("sprite");
    o->transform().SetPosition({0.5f, -1.0f, 0});
    o->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    o->transform().SetLocalRotation(c.degrees);
    auto* r = o->AddComponent<engine::SpriteRenderer>(c.sheet, c.tint);
    r->frame = c.frame;
    r->flipX = c.flipX;
    const std::vector<std::uint32_t> whole = Drawn(true, {0.5f, -1.0f});
    const std::vector<std::uint32_t> atlas = Drawn(false, {0.5f, -1.0f});
    int drawn = 0, differ = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      drawn += whole[i] != 0x3C5A78FFu;
      differ += whole[i] != atlas[i];
    }
    EXPECT_GT(drawn, 500);
    EXPECT_EQ(differ, 0);
    h.world().DestroyImmediate(o);
  }
  platform::sdl::SpriteAtlas& atlas = presenter->spriteAtlas();
  const platform::sdl::SpriteAtlas::Place sky = atlas.Find(*engine::SpriteLibrary::Find("scenery/sky"), 0);
  EXPECT_TRUE(sky.opaque);
  EXPECT_TRUE(sky.page);
  EXPECT_EQ(atlas.Find(*engine::SpriteLibrary::Find("scenery/hills"), 0).page == nullptr, GetParam() > 0);
  if (GetParam() > 0) EXPECT_GT(atlas.pageCount(), 1) << "small pages split the atlas";
}

INSTANTIATE_TEST_SUITE_P(PageSides, SpriteAtlasTest, ::testing::Values(0, 128));

}  // namespace
