#pragma once
// A fixture with a headless world, the generated art and an offscreen presenter (1920x1080,
// software renderer), with helpers to place sprites and read the drawn canvas.
#include <gtest/gtest.h>

#include <memory>

#include "art/Art.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "sdl/Presenter.h"
#include "support/Harness.h"

namespace wgtest {

class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    art::GenerateAll();
    platform::sdl::PresenterOptions o;
    o.offscreen = true;
    o.sound = false;
    std::string error;
    presenter = platform::sdl::Presenter::Create(o, &error);
    ASSERT_TRUE(presenter) << error;
    camera = h.world().CreateObject("camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = 5.0f;  // 108 canvas pixels per world unit
    camera->backgroundColor = engine::Color::Black();
  }
  void TearDown() override { presenter.reset(); }

  /// A square sprite of `size` world units (the one-pixel white sheet scaled), tinted.
  engine::SpriteRenderer* Square(engine::Vec3 at, engine::Color tint, float size = 1.0f) {
    engine::GameObject* o = h.world().CreateObject("square");
    o->transform().SetPosition(at);
    o->transform().SetLocalScale({16 * size, 16 * size, 1});
    return o->AddComponent<engine::SpriteRenderer>(art::kWhite, tint);
  }
  /// One frame run and drawn.
  void Frame() {
    presenter->PollEvents(h.world());
    h.Step();
    presenter->Render(h.world());
  }
  std::uint32_t Pixel(engine::Vec2 canvas) {
    return presenter->CanvasPixel(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
  }

  Harness h;
  std::unique_ptr<platform::sdl::Presenter> presenter;
  engine::Camera* camera = nullptr;
};

constexpr std::uint32_t kBlack = 0x000000FF;
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;

}  // namespace wgtest
