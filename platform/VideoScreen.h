#pragma once
// Where the game's own ad service plays its videos: a full-screen panel of the scene.
#include <functional>
#include <string>

namespace platform {

/// A screen that plays one video at a time over the game.
class VideoScreen {
 public:
  virtual ~VideoScreen() = default;

  /// Plays a video for `placement`; calls `ended` once, with true when it was watched to the end
  /// and false when it was closed early.
  virtual void Play(const std::string& placement, std::function<void(bool watched)> ended) = 0;
  /// Holds the video while the app is in the background (true) and lets it go on (false).
  virtual void SetPaused(bool paused) = 0;

  /// The screen of the loaded scene, or nullptr (the scene's panel sets and clears it).
  static inline VideoScreen* Instance = nullptr;
};

}  // namespace platform
