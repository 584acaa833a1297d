#pragma once
// Sound data: one mono channel of signed 16-bit samples at a sample rate.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// A clip of sound. Clips are shared read-only between the players that play them.
struct AudioClip {
  std::string name;                   // what the clip is called, for logs and bookkeeping
  int sampleRate = 22050;             // samples per second
  std::vector<std::int16_t> samples;  // the mono samples, in order

  /// Length of the clip in seconds.
  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace platform
