// The recipes of the game's sounds.
#include <functional>
#include <map>
#include <string>

#include "Synth.h"
#include "art/Audio.h"

namespace art {

namespace {

// The music: eight bars in A minor, a square lead over a bouncing triangle bass and a soft
// off-beat tick. Every note ends inside its own slot, so the end joins the start seamlessly.
platform::AudioClip Theme() {
  // At 132 quarter notes a minute an eighth lasts 60 / 132 / 2 = 0.227 s, so the 64 eighths of the
  // tune take about 14.5 s.
  constexpr double kEighth = 60.0 / 132.0 / 2.0;
  // One melody note or rest. It holds no start time: a step begins where the lengths before it add
  // up to.
  struct Step {
    int note;    // MIDI note, 0 for a rest
    int eighths; // length
  };
  // The lengths of each bar must add up to 8, as in bar 1: 2 + 1 + 1 + 2 + 1 + 1. A bar that is
  // too long or short would shift the rest of the lead against the bass, which counts its bars on
  // its own.
  const Step melody[] = {
      {69, 2}, {72, 1}, {76, 1}, {74, 2}, {72, 1}, {71, 1},  // bar 1
      {69, 3}, {67, 1}, {69, 4},                             // 2
      {65, 2}, {69, 1}, {72, 1}, {71, 2}, {69, 1}, {67, 1},  // 3
      {64, 3}, {68, 1}, {71, 4},                             // 4
      {69, 1}, {72, 1}, {76, 2}, {81, 2}, {79, 1}, {76, 1},  // 5
      {77, 2}, {76, 1}, {74, 1}, {72, 2}, {71, 2},           // 6
      {72, 1}, {71, 1}, {69, 2}, {68, 2}, {71, 2},           // 7
      {69, 6}, {0, 2},                                       // 8
  };
  // One MIDI root for each bar. Bar 1 has 45, two octaves below the lead's first note, 69.
  const int bassRoots[8] = {45, 45, 41, 40, 45, 38, 40, 45};
  Synth s(8 * 8 * kEighth);
  double at = 0;
  for (const Step& step : melody) {
    double length = step.eighths * kEighth;
    // A rest adds no voice but still moves `at` on. A note sounds for 92% of its slot, which
    // leaves a gap between repeated notes.
    if (step.note)
      s.Add(at, length * 0.92, {.wave = Wave::Square, .from = Note(step.note), .amp = 0.09f, .attack = 0.01f,
                                .release = 0.06f, .vibratoHz = 5.5f, .vibrato = 0.08f, .lowpass = 2600, .duty = 0.3f});
    at += length;
  }
  for (int bar = 0; bar < 8; ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      // A beat is two eighths, so bar 2, beat 3 (both counted from 0) starts at eighth 2 * 8 + 3 *
      // 2 = 22.
      double start = (bar * 8 + beat * 2) * kEighth;
      // Every second beat jumps an octave: the root 45 plays as 45, 57, 45, 57.
      int note = bassRoots[bar] + (beat % 2 ? 12 : 0);
      s.Add(start, kEighth * 1.8, {.wave = Wave::Triangle, .from = Note(note), .amp = 0.18f, .release = 0.05f});
      s.Add(start + kEighth, 0.05, {.wave = Wave::Noise, .from = 7000, .amp = 0.05f, .attack = 0.001f, .decay = 50});
    }
  }
  return s.Finish("theme");
}

// A sword stroke: a swish of noise opening up, then the ring of the blade (two partials).
struct Stroke {
  float swishFrom, swishTo;  // cut-off glide of the swish, Hz
  double swish;              // its length, seconds
  float ring;                // first partial of the blade, Hz
  float partial;             // second partial as a multiple of the first
  float ringDecay;           // how fast the blade falls silent
  bool heavy;                // adds a low thud
};

platform::AudioClip Sword(std::string name, const Stroke& k) {
  Synth s(0.45);
  s.Add(0, k.swish, {.wave = Wave::Noise, .from = k.swishFrom, .to = k.swishTo, .amp = 0.4f, .attack = 0.02f,
                     .release = 0.03f});
  // The blade sounds from 70% of the swish, while the noise is still there, so the two blend. A
  // swish of 0.12 s puts the hit at 0.084 s and leaves 0.366 s of the buffer for the ring.
  const double hit = k.swish * 0.7;
  s.Add(hit, 0.45 - hit, {.wave = Wave::Sine, .from = k.ring, .to = k.ring * 0.98f, .amp = 0.2f, .attack = 0.002f,
                          .decay = k.ringDecay});
  // The upper partial is half as loud and falls 1.5 times as fast, so the ring grows duller as it
  // fades. A ring of 2200 Hz with a partial of 1.5 adds 3300 Hz.
  s.Add(hit, 0.45 - hit, {.wave = Wave::Sine, .from = k.ring * k.partial, .amp = 0.1f, .attack = 0.002f,
                          .decay = k.ringDecay * 1.5f});
  // The thud needs 0.2 s after the hit. With the heavy stroke's swish of 0.18 s it runs from 0.126
  // to 0.326 s, inside the buffer.
  if (k.heavy)
    s.Add(hit, 0.2, {.wave = Wave::Sine, .from = 160, .to = 60, .amp = 0.25f, .attack = 0.002f, .decay = 20});
  return s.Finish(std::move(name));
}

// Air noise whose cut-off falls as the arrow flies, then a low knock for the impact. The knock
// starts at 0.22 s, 20 ms before the noise ends, so no silence parts them.
platform::AudioClip Arrow() {
  Synth s(0.32);
  s.Add(0, 0.24, {.wave = Wave::Noise, .from = 4500, .to = 1200, .amp = 0.35f, .attack = 0.04f, .release = 0.08f});
  s.Add(0.22, 0.1, {.wave = Wave::Sine, .from = 240, .to = 90, .amp = 0.3f, .attack = 0.002f, .decay = 30});
  return s.Finish("arrow");
}

// A falling tone and a rising one overlap from 0.18 to 0.3 s. The fast, deep vibrato, up to 2
// semitones either way, makes them wobble.
platform::AudioClip Slime() {
  Synth s(0.4);
  s.Add(0, 0.3, {.wave = Wave::Sine, .from = 320, .to = 120, .amp = 0.32f, .attack = 0.01f, .release = 0.08f,
                 .vibratoHz = 18, .vibrato = 2});
  s.Add(0.18, 0.2, {.wave = Wave::Sine, .from = 180, .to = 360, .amp = 0.22f, .attack = 0.01f, .release = 0.08f,
                    .vibratoHz = 24, .vibrato = 1.5f});
  return s.Finish("slime");
}

// Two sinking saw waves about a fifth apart (146 / 98 is near 1.5) form the groan. Their vibrato
// rates differ, so they drift against each other, and the low-pass filters take off the harsh top.
platform::AudioClip Zombie() {
  Synth s(0.75);
  s.Add(0, 0.75, {.wave = Wave::Saw, .from = 98, .to = 74, .amp = 0.4f, .attack = 0.08f, .release = 0.25f,
                  .vibratoHz = 5, .vibrato = 0.6f, .lowpass = 700});
  s.Add(0.05, 0.65, {.wave = Wave::Saw, .from = 146, .to = 110, .amp = 0.15f, .attack = 0.1f, .release = 0.25f,
                     .vibratoHz = 4, .vibrato = 0.8f, .lowpass = 900});
  return s.Finish("zombie");
}

// Two equal snaps 0.15 s apart, each a burst of noise over a short falling square tone.
platform::AudioClip Mimic() {
  Synth s(0.32);
  for (double at : {0.0, 0.15}) {
    s.Add(at, 0.07, {.wave = Wave::Noise, .from = 1600, .amp = 0.5f, .attack = 0.001f, .decay = 40});
    s.Add(at, 0.1, {.wave = Wave::Square, .from = 120, .to = 70, .amp = 0.25f, .attack = 0.001f, .decay = 25,
                    .lowpass = 1200});
  }
  return s.Finish("mimic");
}

// Five ticks start 35 ms apart and last 25 ms, which leaves 10 ms between them; a faint hiss
// underneath joins them into one sound.
platform::AudioClip Spider() {
  Synth s(0.28);
  for (int i = 0; i < 5; ++i)
    s.Add(i * 0.035, 0.025, {.wave = Wave::Noise, .from = 7000, .amp = 0.4f, .attack = 0.001f, .decay = 120});
  s.Add(0, 0.28, {.wave = Wave::Noise, .from = 5000, .amp = 0.08f, .attack = 0.02f, .release = 0.1f});
  return s.Finish("spider");
}

// Two rising chirps with a 30 ms pause after the first, over a quiet square tone that climbs
// through both and ends with the second at 0.18 s.
platform::AudioClip Bat() {
  Synth s(0.22);
  s.Add(0, 0.07, {.wave = Wave::Sine, .from = 2800, .to = 4200, .amp = 0.3f, .attack = 0.005f, .release = 0.02f});
  s.Add(0.1, 0.08, {.wave = Wave::Sine, .from = 3000, .to = 4600, .amp = 0.3f, .attack = 0.005f, .release = 0.02f});
  s.Add(0, 0.18, {.wave = Wave::Square, .from = 1400, .to = 2300, .amp = 0.04f, .release = 0.04f});
  return s.Finish("bat");
}

// Notes one after another, the last one held.
platform::AudioClip Arpeggio(std::string name, std::initializer_list<int> notes, double step, double hold,
                             Wave wave, float lowpass) {
  // Room for the steps before the last note, the held note and 20 ms of silence: four notes with
  // step 0.08 and hold 0.3 need 0.56 s. `notes` must not be empty, since its unsigned size less
  // one would wrap round.
  Synth s(step * static_cast<double>(notes.size() - 1) + hold + 0.02);
  double at = 0;
  std::size_t i = 0;
  for (int note : notes) {
    bool last = ++i == notes.size();
    // Notes before the last run 10% past their step, so each fades out under the next one: a step
    // of 0.08 s gives 0.088 s.
    double length = last ? hold : step * 1.1;
    s.Add(at, length, {.wave = wave, .from = Note(note), .amp = 0.22f, .attack = 0.005f,
                       .release = last ? 0.12f : 0.03f, .vibratoHz = last ? 6.0f : 0.0f,
                       .vibrato = last ? 0.15f : 0.0f, .lowpass = lowpass});
    // The same note an octave higher and much quieter, to brighten the tone.
    s.Add(at, length, {.wave = Wave::Triangle, .from = Note(note + 12), .amp = 0.08f, .attack = 0.005f,
                       .release = last ? 0.12f : 0.03f});
    at += step;
  }
  return s.Finish(std::move(name));
}

// Two tones an octave apart sweep up to six times their first frequency, with airy noise over the
// second half. The later voices are shortened by their delay, so all three end together at 0.6 s.
platform::AudioClip Ability() {
  Synth s(0.6);
  s.Add(0, 0.6, {.wave = Wave::Sine, .from = 300, .to = 1800, .amp = 0.3f, .attack = 0.02f, .release = 0.2f,
                 .vibratoHz = 9, .vibrato = 0.3f});
  s.Add(0.05, 0.55, {.wave = Wave::Triangle, .from = 600, .to = 3600, .amp = 0.12f, .attack = 0.02f,
                     .release = 0.2f});
  s.Add(0.3, 0.3, {.wave = Wave::Noise, .from = 9000, .amp = 0.06f, .attack = 0.05f, .release = 0.2f});
  return s.Finish("ability");
}

// Three quick notes lead up to a held C major chord over a low C. The chord starts at 0.39 s,
// which is the 3 * 0.13 s of the run; change the two together.
platform::AudioClip Win() {
  Synth s(1.15);
  const int run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i)
    s.Add(i * 0.13, 0.13, {.wave = Wave::Square, .from = Note(run[i]), .amp = 0.14f, .release = 0.03f,
                           .lowpass = 2500});
  for (int note : {72, 76, 79})
    s.Add(0.39, 0.75, {.wave = Wave::Square, .from = Note(note), .amp = 0.1f, .release = 0.3f, .vibratoHz = 6,
                       .vibrato = 0.1f, .lowpass = 2500});
  s.Add(0.39, 0.75, {.wave = Wave::Triangle, .from = Note(48), .amp = 0.25f, .release = 0.3f});
  return s.Finish("win");
}

// Three notes fall by semitones in slots of 0.32 s, then a fourth starts at 3 * 0.32 = 0.96 s and
// slides down one more semitone while it fades. The bass, MIDI note 37, lies two octaves below
// that note's start.
platform::AudioClip Defeat() {
  Synth s(1.75);
  const int fall[] = {64, 63, 62};
  for (int i = 0; i < 3; ++i)
    s.Add(i * 0.32, 0.3, {.wave = Wave::Saw, .from = Note(fall[i]), .amp = 0.22f, .attack = 0.01f, .release = 0.08f,
                          .lowpass = 1200});
  s.Add(0.96, 0.78, {.wave = Wave::Saw, .from = Note(61), .to = Note(60), .amp = 0.22f, .attack = 0.01f,
                     .release = 0.4f, .vibratoHz = 5, .vibrato = 0.3f, .lowpass = 1000});
  s.Add(0.96, 0.78, {.wave = Wave::Triangle, .from = Note(37), .amp = 0.25f, .release = 0.4f});
  return s.Finish("defeat");
}

// The crash is noise that grows duller over the whole second, with a deep falling boom under its
// first half. Three short knocks at uneven times stand for falling pieces.
platform::AudioClip Wall() {
  Synth s(1.0);
  s.Add(0, 1.0, {.wave = Wave::Noise, .from = 3000, .to = 300, .amp = 0.45f, .attack = 0.003f, .decay = 4});
  s.Add(0, 0.45, {.wave = Wave::Sine, .from = 90, .to = 38, .amp = 0.4f, .attack = 0.003f, .decay = 8});
  for (double at : {0.18, 0.31, 0.47})
    s.Add(at, 0.06, {.wave = Wave::Noise, .from = 1800, .amp = 0.25f, .attack = 0.001f, .decay = 50});
  return s.Finish("wall");
}

// A tiny tick: the tone falls so fast that little is left after 35 ms, and 10 ms of noise sharpens
// its start.
platform::AudioClip Click() {
  Synth s(0.04);
  s.Add(0, 0.035, {.wave = Wave::Sine, .from = 1800, .to = 1500, .amp = 0.4f, .attack = 0.001f, .decay = 150});
  s.Add(0, 0.01, {.wave = Wave::Noise, .from = 5000, .amp = 0.2f, .attack = 0.001f, .release = 0.005f});
  return s.Finish("click");
}

// Two bell-like notes, the second five semitones up and starting 10 ms before the first ends. A
// faint octave above the second fades sooner than the note itself.
platform::AudioClip Buy() {
  Synth s(0.5);
  s.Add(0, 0.09, {.wave = Wave::Sine, .from = Note(83), .amp = 0.35f, .attack = 0.002f, .release = 0.02f});
  s.Add(0.08, 0.42, {.wave = Wave::Sine, .from = Note(88), .amp = 0.35f, .attack = 0.002f, .decay = 6});
  s.Add(0.08, 0.42, {.wave = Wave::Triangle, .from = Note(100), .amp = 0.06f, .attack = 0.002f, .decay = 9});
  return s.Finish("buy");
}

using Recipe = std::function<platform::AudioClip()>;

// The table is built on the first call and then kept. `std::less<>` lets a `string_view` be looked
// up without making a string of it.
const std::map<std::string, Recipe, std::less<>>& Recipes() {
  // A recipe takes no arguments, so the sounds made by a shared function are wrapped in lambdas.
  // Their values follow the field order of `Stroke`, and the name is given twice: as the key and
  // as the clip's own name.
  static const std::map<std::string, Recipe, std::less<>> recipes{
      {"theme", Theme},
      {"sword0", [] { return Sword("sword0", {2000, 6000, 0.12, 2200, 1.5f, 12, false}); }},
      {"sword1", [] { return Sword("sword1", {1500, 5000, 0.15, 1650, 1.41f, 9, false}); }},
      {"sword2", [] { return Sword("sword2", {3000, 8000, 0.09, 2900, 1.35f, 20, false}); }},
      {"sword3", [] { return Sword("sword3", {800, 3000, 0.18, 1200, 1.33f, 8, true}); }},
      {"arrow", Arrow},
      {"slime", Slime},
      {"zombie", Zombie},
      {"mimic", Mimic},
      {"spider", Spider},
      {"bat", Bat},
      {"upgrade", [] { return Arpeggio("upgrade", {72, 76, 79, 84}, 0.08, 0.3, Wave::Triangle, 0); }},
      {"ability", Ability},
      {"win", Win},
      {"defeat", Defeat},
      {"wall", Wall},
      {"click", Click},
      {"buy", Buy},
  };
  return recipes;
}

// The finished clips by name, filled by SoundClip(). The map shares ownership with the callers, so
// a clip stays alive after they drop it.
std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<const platform::AudioClip>, std::less<>> clips;
  return clips;
}

}  // namespace

// Makes the listed sounds ahead of time by asking for each once; the results are dropped here
// because the cache keeps them.
void GenerateSounds() {
  for (std::string_view name : kSounds) SoundClip(name);
}

// Returns the cached clip, or runs the recipe on the first request and stores the result, so later
// calls get the same object.
std::shared_ptr<const platform::AudioClip> SoundClip(std::string_view name) {
  auto& clips = Clips();
  if (auto it = clips.find(name); it != clips.end()) return it->second;
  const auto& recipes = Recipes();
  auto recipe = recipes.find(name);
  // An unknown name gives null and is not cached.
  if (recipe == recipes.end()) return nullptr;
  auto clip = std::make_shared<const platform::AudioClip>(recipe->second());
  clips.emplace(std::string(name), clip);
  return clip;
}

}  // namespace art
