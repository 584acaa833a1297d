/*
 * Turns voice descriptions into 16-bit samples. A Synth starts as silence of fixed length; each
 * Add() computes a voice sample by sample and sums it into the float mix, and Finish() converts
 * the mix without changing it. The noise state carries on from voice to voice, so the order of
 * Add() calls affects how noise voices come out.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Audio.h"

namespace art {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

float Oscillate(Wave wave, double phase, float duty) {
  // Only the fraction of the phase counts, so it may grow without limit: 3.25 is a quarter of the
  // way through a period.
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTau * p));
    case Wave::Square: return p < duty ? 1.0f : -1.0f;
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Noise: return 0.0f;
  }
  return 0.0f;
}

// One-pole low-pass step towards `in` for cut-off `hz`.
float LowPass(float& state, float in, double hz) {
  // The share of the gap to the input closed in one sample; a higher cut-off brings it nearer to
  // 1.
  double a = 1.0 - std::exp(-kTau * hz / kSoundRate);
  state += static_cast<float>(a * (in - state));
  return state;
}

}  // namespace

float Note(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

Synth::Synth(double seconds) : mix_(static_cast<std::size_t>(std::ceil(seconds * kSoundRate)), 0.0f) {}

void Synth::Add(double start, double length, const Voice& v) {
  const auto first = static_cast<long>(std::lround(start * kSoundRate));
  const auto count = static_cast<long>(std::lround(length * kSoundRate));
  const float to = v.to > 0 ? v.to : v.from;
  double phase = 0;
  float toneState = 0, noiseState = 0;
  for (long i = 0; i < count; ++i) {
    const long at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<long>(mix_.size())) break;
    const double t = static_cast<double>(i) / kSoundRate;
    const double u = static_cast<double>(i) / static_cast<double>(count);
    // Equal times give equal pitch ratios: from 100 to 400 Hz the middle is 200, not 250. `from`
    // must be above zero.
    double f = v.from * std::pow(to / v.from, u);
    if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato / 12.0 * std::sin(kTau * v.vibratoHz * t));
    float s;
    if (v.wave == Wave::Noise) {
      noise_ = noise_ * 1664525u + 1013904223u;
      // The top 24 bits become a value from -1 to just under 1.
      float white = static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
      s = LowPass(noiseState, white, f) * 1.8f;  // the filter takes loudness away; give some back
    } else {
      // Adding up the phase keeps the wave unbroken while the frequency changes.
      phase += f / kSoundRate;
      s = Oscillate(v.wave, phase, v.duty);
    }
    if (v.lowpass > 0) s = LowPass(toneState, s, v.lowpass);
    double env = std::min(1.0, t / std::max(1e-4, static_cast<double>(v.attack)));
    // The lower limit of 1e-4 avoids dividing by a zero release.
    env *= std::clamp((length - t) / std::max(1e-4, static_cast<double>(v.release)), 0.0, 1.0);
    if (v.decay > 0) env *= std::exp(-v.decay * std::max(0.0, t - v.attack));
    mix_[static_cast<std::size_t>(at)] += static_cast<float>(v.amp * env) * s;
  }
}

platform::AudioClip Synth::Finish(std::string name) const {
  platform::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kSoundRate;
  clip.samples.reserve(mix_.size());
  for (float s : mix_)
    clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
  return clip;
}

}  // namespace art
