#pragma once
// Scenes by build index: a registry of builders, direct and asynchronous loading.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Event.h"

namespace engine {

class World;

/// Progress of an asynchronous scene load. Progress climbs to 0.9 over a few frames while the
/// scene is prepared, stays there until activation is allowed, and becomes 1 when it is active.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// While false the load holds at 0.9 and the old scene stays.
  bool allowSceneActivation = true;
  /// Moves a load that the scene manager does not run (a loader of one's own, a test's) to
  /// `progress`, done or not.
  void Report(float progress, bool done) {
    progress_ = progress;
    done_ = done;
  }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;  // 0..0.9 while loading, 1 when done
  bool done_ = false;      // the new scene is active
};

class SceneManager {
 public:
  using Builder = std::function<void(World&)>;

  explicit SceneManager(World& world) : world_(world) {}

  /// Registers the builder of the scene with this build index.
  void Register(int buildIndex, std::string name, Builder build);
  bool HasScene(int buildIndex) const { return scenes_.count(buildIndex) != 0; }

  /// Replaces the current scene at the end of this frame.
  void LoadScene(int buildIndex);
  /// Starts loading a scene over several frames; nullptr for an unknown index.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  /// Builds the scene now, replacing the current one (start-up and tests).
  void LoadSceneNow(int buildIndex);

  /// Build index and name of the active scene (-1 and "" before the first load).
  int activeIndex() const { return active_; }
  const std::string& activeName() const;
  /// Raised with the build index after a scene has been built.
  Event<int> sceneLoaded;

  /// Called by the world once per frame, after destruction.
  void Tick();

 private:
  struct Entry {
    std::string name;  // for the log and activeName
    Builder build;     // creates the scene's objects
  };
  World& world_;
  std::map<int, Entry> scenes_;              // by build index
  int active_ = -1;                          // the scene now loaded
  int pendingDirect_ = -1;                   // LoadScene asked for this frame
  int pendingAsync_ = -1;                    // scene of the running async load
  std::shared_ptr<AsyncOperation> op_;       // the running async load
};

}  // namespace engine
