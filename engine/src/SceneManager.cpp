/*
 * Holds scene builders by index and swaps the running scene. LoadScene and LoadSceneAsync only
 * note a request, so the caller's scene is not torn down under it; Tick carries it out later. A
 * direct request goes first, and the asynchronous one does not advance in that tick.
 */
#include "engine/SceneManager.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

namespace {
constexpr float kProgressPerFrame = 0.1f;  // an asynchronous load takes nine frames to reach 0.9
constexpr float kReadyProgress = 0.9f;     // where a load waits for activation
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder build) {
  scenes_[buildIndex] = Entry{std::move(name), std::move(build)};
}

const std::string& SceneManager::activeName() const {
  static const std::string kNone;
  auto it = scenes_.find(active_);
  return it == scenes_.end() ? kNone : it->second.name;
}

void SceneManager::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Debug::LogError("Scene {} is not in the build", buildIndex);
    return;
  }
  pendingDirect_ = buildIndex;
}

// Only the newest request advances, as it replaces the operation and index of an earlier one.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Debug::LogError("Scene {} is not in the build", buildIndex);
    return nullptr;
  }
  op_ = std::make_shared<AsyncOperation>();
  pendingAsync_ = buildIndex;
  return op_;
}

void SceneManager::LoadSceneNow(int buildIndex) {
  auto it = scenes_.find(buildIndex);
  if (it == scenes_.end()) {
    Debug::LogError("Scene {} is not in the build", buildIndex);
    return;
  }
  world_.DestroySceneObjects();
  // Set before the build, so hooks that run during it already see the new scene as active.
  active_ = buildIndex;
  world_.BeginBuild();
  it->second.build(world_);
  world_.EndBuild();
  sceneLoaded.Raise(nullptr, buildIndex);
}

void SceneManager::Tick() {
  if (pendingDirect_ >= 0) {
    int index = pendingDirect_;
    // Cleared before loading, because the new scene's hooks may request another load.
    pendingDirect_ = -1;
    LoadSceneNow(index);
    return;
  }
  if (!op_) return;
  if (op_->progress_ < kReadyProgress) {
    op_->progress_ = std::min(kReadyProgress, op_->progress_ + kProgressPerFrame);
    return;
  }
  if (!op_->allowSceneActivation) return;
  // Moved out first for the same reason; the local pointer keeps the operation so it can be marked
  // done after the load.
  auto op = std::move(op_);
  op_.reset();
  int index = pendingAsync_;
  pendingAsync_ = -1;
  LoadSceneNow(index);
  op->progress_ = 1.0f;
  op->done_ = true;
}

}  // namespace engine
