#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/UI.h"
#include "support/Harness.h"

using namespace engine;
using namespace engine::ui;

namespace {

TEST(UiSmoke, ClickReachesButton) {
  wgtest::Harness h;
  World& w = h.world();
  GameObject* canvas = CreateWidget(w, "Canvas", nullptr);
  canvas->AddComponent<Canvas>();
  GameObject* b = CreateWidget(w, "Button", canvas);
  RectOf(*b)->Place({0, 0}, {100, 100}, {200, 80});
  b->AddComponent<Image>();
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(RectOf(*b)->rect(), (Rect{100, 100, 200, 80}));
  h.Step();
  Input::FeedTouch({1, TouchPhase::Began, {150, 120}});
  h.Step();
  EXPECT_TRUE(button->pressed());
  Input::FeedTouch({1, TouchPhase::Ended, {150, 120}});
  h.Step();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
