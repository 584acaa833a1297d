#pragma once
// The sound output on the sound device: each player owns one mixing channel of SDL2_mixer.
// Pitch is applied by resampling: the clip is converted to the device's format as if it had
// been recorded at its rate times the pitch, so the device plays it that much faster and higher.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/AudioOutput.h"

struct Mix_Chunk;

namespace platform::sdl {

/// A player on its own mixing channel. Without an open device it plays nothing.
class MixerAudioPlayer final : public AudioPlayer {
 public:
  /// Takes a channel from `spare` (channels of destroyed players) or adds one to the device.
  explicit MixerAudioPlayer(std::shared_ptr<std::vector<int>> spare);
  /// Stops the sound and hands the channel back to the spare ones.
  ~MixerAudioPlayer() override;
  MixerAudioPlayer(const MixerAudioPlayer&) = delete;
  MixerAudioPlayer& operator=(const MixerAudioPlayer&) = delete;

  void SetClip(std::shared_ptr<const AudioClip> clip) override;
  void SetVolume(float volume) override;
  void SetPitch(float pitch) override;
  void SetLoop(bool loop) override { loop_ = loop; }
  /// Converts the clip for the device first when the clip or the pitch changed; a clip that
  /// cannot be converted is reported in the log and not played.
  void Play() override;
  void Stop() override;

  /// The mixing channel (-1 when the device was not open).
  int channel() const { return channel_; }
  /// Whether the device is playing this player's sound now.
  bool isPlaying() const;
  /// Bytes of the clip as the device plays it (0 before the first Play or when it failed).
  std::size_t convertedBytes() const { return converted_.size(); }

 private:
  void Release();
  bool Convert();

  std::shared_ptr<std::vector<int>> spare_;  // channels free for new players
  int channel_ = -1;                         // the channel this player owns
  std::shared_ptr<const AudioClip> clip_;    // what Play plays
  float volume_ = 1;                         // 0 to 1
  float pitch_ = 1;                          // playback rate
  bool loop_ = false;                        // repeats until stopped
  bool stale_ = true;                        // clip or pitch changed since the last conversion
  std::vector<std::uint8_t> converted_;      // the clip in the device's format, at the pitch
  Mix_Chunk* chunk_ = nullptr;               // the mixer's view of converted_
};

/// Makes players on the open sound device (SoundDevice::Open first).
class MixerAudioOutput final : public AudioOutput {
 public:
  MixerAudioOutput();
  std::unique_ptr<AudioPlayer> CreatePlayer() override;

 private:
  std::shared_ptr<std::vector<int>> spare_;  // channels of destroyed players, to use again
};

}  // namespace platform::sdl
