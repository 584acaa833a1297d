#pragma once
// A small synthesiser for the generated sounds: voices (a waveform with a frequency glide,
// vibrato, an envelope and a low-pass filter) mixed into one buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace art {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// One sounding voice. For Noise the frequency is the cut-off of its low-pass filter.
struct Voice {
  Wave wave = Wave::Sine;   // the waveform
  float from = 440;         // frequency at the start, Hz
  float to = 0;             // frequency at the end, Hz (0: same as `from`); glides evenly in pitch
  float amp = 0.3f;         // peak amplitude, 1 = full scale
  float attack = 0.004f;    // seconds of fade-in
  float release = 0.03f;    // seconds of fade-out before the end
  float decay = 0;          // exponential fall per second after the attack (0: none)
  float vibratoHz = 0;      // rate of the pitch wobble
  float vibrato = 0;        // depth of the wobble in semitones
  float lowpass = 0;        // extra low-pass cut-off for tones, Hz (0: none)
  float duty = 0.5f;        // share of the period a square wave is high
};

/// The frequency of MIDI note `note` (69 is A4, 440 Hz).
float Note(int note);

/// A buffer of `seconds` of silence to mix voices into.
class Synth {
 public:
  explicit Synth(double seconds);
  /// Mixes `voice` in from `start` for `length` seconds (clipped to the buffer).
  void Add(double start, double length, const Voice& voice);
  /// The mix as a clip called `name`; samples beyond full scale are clipped.
  platform::AudioClip Finish(std::string name) const;

 private:
  std::vector<float> mix_;           // the samples so far, 1 = full scale
  std::uint32_t noise_ = 0x2545F491;  // state of the noise source (the same sounds every run)
};

}  // namespace art
