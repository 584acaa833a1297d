#include "core/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/World.h"

namespace {
constexpr float kReadyProgress = 0.9f;  // the most an unfinished load reports
}  // namespace

void LoadingScreen::Awake() { engine::PublishInstance(Instance, this); }

void LoadingScreen::levelLoad(int i) { StartCoroutine(LoadAsynchronously(i)); }

engine::Routine LoadingScreen::LoadAsynchronously(int i) {
  loadingScreen->SetActive(true);
  slider->SetValue(0.0f);
  slider->SetMaxValue(1.0f);
  std::shared_ptr<engine::AsyncOperation> op = startLoad ? startLoad(i) : world().scenes().LoadSceneAsync(i);
  // The scene manager activates a ready load within the frame in which this routine first sees
  // it ready, before that frame is drawn; holding it one frame lets the player see the 100 %.
  bool fullShown = false;
  if (op) op->allowSceneActivation = false;
  while (op && !op->isDone()) {
    if (fullShown) op->allowSceneActivation = true;
    ShowProgress(op->progress());
    fullShown = op->progress() >= kReadyProgress;
    co_await engine::NextFrame{};
  }
  loadingScreen->SetActive(false);
}

void LoadingScreen::ShowProgress(float p) {
  const float q = std::clamp(p / kReadyProgress, 0.0f, 1.0f);
  text->text = FormatPercent(q * 100.0f);
  engine::Debug::Log("{}", q);
  slider->SetValue(q);
}

std::string LoadingScreen::FormatPercent(float percent) {
  // nearbyint rounds in the current mode, which is to nearest with halves to even.
  return fmt::format("{}%", static_cast<long>(std::nearbyint(percent)));
}
