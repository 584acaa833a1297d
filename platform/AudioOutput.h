#pragma once
// The sound output of the game: players that each hold one clip with its volume, pitch and
// loop flag, made by an output (the sound device, or the headless one that only keeps books).
#include <memory>

#include "platform/AudioClip.h"

namespace platform {

/// One player of one clip. A new player has no clip, volume 1, pitch 1 and no loop; changes
/// apply to the next Play, and a volume change also to the sound that is playing.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  /// The clip to play (nullptr: nothing plays).
  virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
  /// Loudness from 0 (silent) to 1 (the clip as made); values outside are clamped.
  virtual void SetVolume(float volume) = 0;
  /// Playback rate: 2 plays the clip twice as fast and an octave higher, 0.5 half as fast.
  virtual void SetPitch(float pitch) = 0;
  /// Whether Play repeats the clip until Stop.
  virtual void SetLoop(bool loop) = 0;
  /// Plays the clip from its start, cutting off this player's sound if it is playing.
  virtual void Play() = 0;
  /// Silences this player's sound.
  virtual void Stop() = 0;
};

/// Makes players. The app sets the output of the run: the sound device's, or the headless one.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;

  /// A new player on this output.
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;

  /// The output the game uses; nullptr until the app (or a test) sets one.
  static AudioOutput* Current() { return current_; }
  /// Makes `output` the game's output (not owned; nullptr clears it).
  static void SetCurrent(AudioOutput* output) { current_ = output; }

 private:
  static inline AudioOutput* current_ = nullptr;  // the game's output, owned by the app
};

}  // namespace platform
