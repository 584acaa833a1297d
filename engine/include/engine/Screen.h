#pragma once
// Screen settings that the game asks for, and facts about the running application.
#include <string>

namespace engine {

/// The game's wishes for the display; the presentation layer reads and applies them.
class Screen {
 public:
  /// Size of the drawing area in pixels.
  static int width() { return width_; }
  static int height() { return height_; }
  static bool fullScreen() { return fullScreen_; }
  /// Asks for a resolution and full-screen state.
  static void SetResolution(int w, int h, bool full) {
    width_ = w;
    height_ = h;
    fullScreen_ = full;
    ++changes_;
  }
  static void SetFullScreen(bool full) {
    fullScreen_ = full;
    ++changes_;
  }
  /// Counts requests so the presentation layer can tell when to apply them.
  static int changeCount() { return changes_; }
  static void Reset() {
    width_ = 1920;
    height_ = 1080;
    fullScreen_ = false;
    changes_ = 0;
  }

 private:
  static inline int width_ = 1920;
  static inline int height_ = 1080;
  static inline bool fullScreen_ = false;
  static inline int changes_ = 0;
};

/// The running program.
class Application {
 public:
  /// Frames per second the loop aims for (the game sets 60).
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  /// The per-user folder where the player's files live (ends with a slash).
  static const std::string& persistentDataPath() { return dataPath_; }
  static void SetPersistentDataPath(std::string p) { dataPath_ = std::move(p); }
  /// Asks the main loop to end after this frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  /// True when no window is shown (tests, servers, --headless).
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool h) { headless_ = h; }
  static void ResetRequests() { quitRequested_ = false; }

 private:
  static inline int targetFrameRate_ = -1;
  static inline std::string dataPath_ = "./";
  static inline bool quitRequested_ = false;
  static inline bool headless_ = true;
};

}  // namespace engine
