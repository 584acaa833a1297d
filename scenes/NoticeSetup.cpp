#include "scenes/NoticeSetup.h"

#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/StartupNotices.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;

constexpr int kNoticeSortingOrder = 900;  // over the menu and the battle, under the loading screen
constexpr float kWidth = 1200;            // the panel, centred at the top of the screen
constexpr float kLineHeight = 110;        // one notice (two lines of text)
constexpr float kButtonRow = 110;         // the close button below the notices
constexpr engine::Color kBacking = engine::Color::Rgb(58, 52, 84);  // behind the see-through frame

}  // namespace

GameObject* BuildStartupNotices(engine::World& w) {
  std::vector<std::string> notices = platform::StartupNotices::Take();
  if (notices.empty()) return nullptr;
  GameObject* canvas = CreateWidget(w, "StartupNotice", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kNoticeSortingOrder;
  const float height = 40 + kLineHeight * static_cast<float>(notices.size()) + kButtonRow;
  const engine::Rect r{(1920 - kWidth) / 2, 40, kWidth, height};
  Box(w, canvas, {r.x + 8, r.y + 8, r.width - 16, r.height - 16}, art::kWhite)->color = kBacking;
  GameObject* panel = &Box(w, canvas, r, art::kPanel)->gameObject();
  float y = 30;
  for (const std::string& notice : notices) {
    Label(w, panel, {40, y, kWidth - 80, kLineHeight}, notice, 36, TextAnchor::MiddleCenter, kPaper);
    y += kLineHeight;
  }
  Button* close = MenuButton(w, panel, {(kWidth - 300) / 2, y + 10, 300, 80}, "Close");
  close->onClick.AddListener([canvas] { canvas->SetActive(false); });
  return canvas;
}

}  // namespace scenes
