#pragma once
// The input model: touches with phases and screen positions, and key presses. The presentation
// layer (or a test) feeds it before each frame; the world clears the per-frame part after it.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;       // stays the same from Began to Ended
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;          // in the 1920x1080 reference canvas, origin top-left, y down
};

enum class KeyCode { Escape, Return, Backspace, Left, Right, Home, End, Delete, Tab };

class Input {
 public:
  /// Touches of this frame.
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const Touch& GetTouch(int i) { return touches_[static_cast<std::size_t>(i)]; }
  static const std::vector<Touch>& touches() { return touches_; }
  /// True in the frame in which the key went down (Escape is the phone's back key).
  static bool GetKeyDown(KeyCode k);
  /// Text typed this frame (UTF-8), for the focused text input.
  static const std::string& typedText() { return typed_; }

  // Feeding, by the presentation layer and tests.
  static void FeedTouch(Touch t);
  static void FeedKeyDown(KeyCode k) { keys_.push_back(k); }
  static void FeedText(const std::string& utf8) { typed_ += utf8; }

 private:
  friend class World;
  static void Reset();
  static void EndFrame();
  static inline std::vector<Touch> touches_;
  static inline std::vector<KeyCode> keys_;
  static inline std::string typed_;
};

}  // namespace engine
