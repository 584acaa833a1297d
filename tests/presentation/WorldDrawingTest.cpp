/*
 * Draws small scenes off screen and checks the colour of chosen canvas pixels, so the camera
 * mapping, depth order, mirroring, visibility and health bars are judged by what ends up drawn.
 * The tests place objects in the fixture's world, call Frame() and then read back with Pixel(), so
 * changes to the scene show up in the probes after another Frame(). Expected positions start from
 * the canvas centre (960, 540) and move 108 px per world unit, with y growing downwards. The last
 * test reads the picture back through a saved PNG instead.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "Offscreen.h"
#include "engine/render/HealthBar.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;
using wgtest::kBlack;
using wgtest::kBlue;
using wgtest::kGreen;
using wgtest::kRed;

namespace {

class WorldDrawingTest : public wgtest::Offscreen {};

TEST_F(WorldDrawingTest, TintedSpriteAppearsWhereTheCameraPutsIt) {
  struct Case {
    Vec3 camera;     // camera position
    Vec3 sprite;     // sprite position (centre, the white sheet's pivot)
    Color tint;
    std::uint32_t expected;
    Vec2 canvas;     // where its centre lands: 108 px per unit, y down
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, Color::Rgb(255, 0, 0), kRed, {960, 540}},
      {{0, 0}, {2, 1}, Color::Rgb(0, 255, 0), kGreen, {960 + 216, 540 - 108}},
      {{3, -2}, {3, -2}, Color::Rgb(0, 0, 255), kBlue, {960, 540}},
      {{0, 0}, {-8, -4}, Color::Rgb(255, 0, 0), kRed, {960 - 864, 540 + 432}},
  };
  // In the third case camera and sprite share (3, -2), so the offsets cancel and the square lands
  // on the canvas centre.
  for (const Case& c : cases) {
    camera->transform().SetPosition(c.camera);
    SpriteRenderer* r = Square(c.sprite, c.tint);
    Frame();
    EXPECT_EQ(Pixel(c.canvas), c.expected) << c.canvas.x << "," << c.canvas.y;
    // Half the square is 54 px, so a probe 60 px from its centre falls just outside the edge.
    EXPECT_EQ(Pixel({c.canvas.x + 60, c.canvas.y}), kBlack) << "the square is one unit (108 px) wide";
    EXPECT_EQ(Pixel({c.canvas.x, c.canvas.y - 60}), kBlack);
    EXPECT_EQ(camera->WorldToScreen(c.sprite), c.canvas);
    // Removes the square before the next case, whose black probes could otherwise hit it; r must
    // not be used after this.
    h.world().DestroyImmediate(&r->gameObject());
  }
}

TEST_F(WorldDrawingTest, NearerSpritesAreDrawnOverFartherOnes) {
  // Smaller z is nearer: it wins whatever the creation order; at equal z the sorting order decides.
  struct Case {
    float firstZ, secondZ;
    int firstOrder, secondOrder;
    std::uint32_t expected;
  };
  // In the third case -30 is less than -29, so red is nearer although both are negative. In the
  // fourth the depths tie and order 1 puts red on top, although blue was created later.
  const Case cases[] = {
      {5, 1, 0, 0, kBlue}, {1, 5, 0, 0, kRed}, {-30, -29, 0, 0, kRed}, {2, 2, 1, 0, kRed}, {2, 2, 0, 1, kBlue},
  };
  for (const Case& c : cases) {
    SpriteRenderer* a = Square({0, 0, c.firstZ}, Color::Rgb(255, 0, 0));
    // The 0.3 shift is about 32 px: red covers x 906 to 1014 and blue about 938 to 1046, so the
    // probe at 980 lies where they overlap.
    SpriteRenderer* b = Square({0.3f, 0, c.secondZ}, Color::Rgb(0, 0, 255));
    a->sortingOrder = c.firstOrder;
    b->sortingOrder = c.secondOrder;
    Frame();
    EXPECT_EQ(Pixel({980, 540}), c.expected) << c.firstZ << " vs " << c.secondZ;
    h.world().DestroyImmediate(&a->gameObject());
    h.world().DestroyImmediate(&b->gameObject());
  }
}

TEST_F(WorldDrawingTest, NegativeScaleFlipAndRotationTurnTheSprite) {
  // A two-pixel sheet: red on the left, blue on the right.
  SpriteSheet sheet;
  sheet.name = "test/pair";
  sheet.frameWidth = 2;
  sheet.frameHeight = 1;
  sheet.pivot = {0.5f, 0.5f};
  // Four bytes per pixel in R, G, B, A order, so the 2 x 1 frame needs exactly eight.
  sheet.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  SpriteLibrary::Add(sheet);
  struct Case {
    float scaleX;
    bool flipX;
    float rotation;
    std::uint32_t left;
    std::uint32_t right;
  };
  // A negative scale and flipX each mirror the sprite, so together they cancel out and red is back
  // on the left.
  const Case cases[] = {
      {16, false, 0, kRed, kBlue},   {-16, false, 0, kBlue, kRed}, {16, true, 0, kBlue, kRed},
      {-16, true, 0, kRed, kBlue},   {16, false, 180, kBlue, kRed},
  };
  for (const Case& c : cases) {
    GameObject* o = h.world().CreateObject("pair");
    o->transform().SetLocalScale({c.scaleX, 16, 1});
    o->transform().SetRotation(c.rotation);
    o->AddComponent<SpriteRenderer>("test/pair")->flipX = c.flipX;
    Frame();
    EXPECT_EQ(Pixel({960 - 50, 540}), c.left) << c.scaleX << " " << c.flipX << " " << c.rotation;
    EXPECT_EQ(Pixel({960 + 50, 540}), c.right) << c.scaleX << " " << c.flipX << " " << c.rotation;
    h.world().DestroyImmediate(o);
  }
}

TEST_F(WorldDrawingTest, HiddenRenderersAndMissingSheetsDrawNothing) {
  SpriteRenderer* off = Square({0, 0}, Color::Rgb(255, 0, 0));
  off->SetEnabled(false);
  Square({2, 0}, Color::Rgb(255, 0, 0))->gameObject().SetActive(false);
  // The three squares cover separate ways of not drawing: a disabled component, an inactive object
  // and an unknown sheet name.
  Square({-2, 0}, Color::Rgb(255, 0, 0))->sprite = "no/such/sheet";
  Frame();
  for (Vec2 p : {Vec2{960, 540}, Vec2{1176, 540}, Vec2{744, 540}}) EXPECT_EQ(Pixel(p), kBlack);
}

TEST_F(WorldDrawingTest, HealthBarShowsTheShareLeftAboveItsObject) {
  GameObject* o = h.world().CreateObject("fighter");
  auto* bar = o->AddComponent<HealthBar>();
  bar->offset = {0, 1};
  bar->size = {2, 0.2f};  // 216 x 21.6 px centred at (960, 432)
  bar->fillColor = Color::Rgb(0, 255, 0);
  bar->backColor = Color::Rgb(255, 0, 0);
  // A quarter of 216 px is 54, so the fill runs from x 852 to 906; the probe at 860 is inside it
  // and the one at 1010 is past it.
  bar->SetFill(0.25f);
  Frame();
  EXPECT_EQ(Pixel({960 - 100, 432}), kGreen) << "the first quarter is filled";
  EXPECT_EQ(Pixel({960 + 50, 432}), kRed) << "the rest shows what was lost";
  bar->hideWhenFull = true;
  bar->SetFill(1.0f);
  Frame();
  EXPECT_EQ(Pixel({960, 432}), kBlack) << "a full bar that hides when full is not drawn";
}

TEST_F(WorldDrawingTest, ScreenshotIsAPngOfTheDrawnCanvas) {
  Square({2, 1}, Color::Rgb(0, 255, 0));
  Frame();
  std::string path = ::testing::TempDir() + "wallguard_shot.png";
  ASSERT_TRUE(presenter->SaveScreenshot(path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order in memory to R, G, B, A, whatever format the loader chose, so
  // px[0] to px[2] can be read as channels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 1920);
  EXPECT_EQ(rgba->h, 1080);
  // Rows are stepped by pitch, which is in bytes and may include padding. World (2, 1) gives
  // column 960 + 216 = 1176 and row 540 - 108 = 432.
  const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + 432 * rgba->pitch + 1176 * 4;
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 0);
  // The conversion made a second surface, so both have to be freed.
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::remove(path.c_str());
  EXPECT_FALSE(presenter->SaveScreenshot("/no/such/folder/shot.png")) << "a file that cannot be written is reported";
}

}  // namespace
