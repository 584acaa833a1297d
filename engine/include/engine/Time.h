#pragma once
// Game time and real time of the current frame. The world advances it once per frame.

namespace engine {

class World;

/// Clock of the running world. Game time is real time multiplied by the time scale.
class Time {
 public:
  /// Game seconds of this frame (0 while the time scale is 0).
  static float deltaTime() { return delta_; }
  /// Real seconds of this frame.
  static float unscaledDeltaTime() { return unscaledDelta_; }
  /// Game seconds since the world started.
  static double time() { return time_; }
  /// Real seconds since the world started, including time advanced outside frames.
  static double realtimeSinceStartup() { return realtime_; }
  /// Multiplier of game time: 0 stops it, 1 is normal, 2 is double speed.
  static float timeScale() { return scale_; }
  static void SetTimeScale(float s) { scale_ = s < 0.0f ? 0.0f : s; }
  /// Length of one fixed-rate step in game seconds.
  static float fixedDeltaTime() { return fixedDelta_; }
  static void SetFixedDeltaTime(float s) { fixedDelta_ = s; }
  /// Number of frames run so far (the first frame is 1).
  static long long frameCount() { return frame_; }

 private:
  friend class World;
  static void Reset();
  static void BeginFrame(float unscaledDelta);
  static void AdvanceRealtime(double seconds) { realtime_ += seconds; }

  static inline float delta_ = 0.0f;
  static inline float unscaledDelta_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline float scale_ = 1.0f;
  static inline float fixedDelta_ = 0.02f;
  static inline long long frame_ = 0;
};

}  // namespace engine
