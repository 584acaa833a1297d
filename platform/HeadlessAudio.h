#pragma once
// The sound output of a run without a sound device: nothing is heard, but every player keeps
// its state and the output keeps the list of what was played, so that tests can see it.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioOutput.h"

namespace platform {

/// One start of a clip, as the headless output heard it.
struct PlayRecord {
  const AudioPlayer* player = nullptr;  // the player that played it
  std::string clip;                     // name of the clip
  float volume = 1;                     // the player's volume when it started
  float pitch = 1;                      // its playback rate
  bool loop = false;                    // whether it repeats until stopped
};

/// A player that plays nothing aloud. It counts as playing from a Play with a clip until Stop
/// or the next Play; there is no clock, so a clip that does not loop never ends by itself.
class HeadlessAudioPlayer final : public AudioPlayer {
 public:
  struct Books;
  explicit HeadlessAudioPlayer(std::shared_ptr<Books> books);
  ~HeadlessAudioPlayer() override;

  void SetClip(std::shared_ptr<const AudioClip> clip) override { clip_ = std::move(clip); }
  void SetVolume(float volume) override;
  void SetPitch(float pitch) override { pitch_ = pitch; }
  void SetLoop(bool loop) override { loop_ = loop; }
  void Play() override;
  void Stop() override { playing_ = false; }

  const AudioClip* clip() const { return clip_.get(); }
  float volume() const { return volume_; }
  float pitch() const { return pitch_; }
  bool loop() const { return loop_; }
  /// Played and neither stopped nor started again since.
  bool playing() const { return playing_; }

 private:
  std::shared_ptr<Books> books_;          // the output's list of plays (outlives the output)
  std::shared_ptr<const AudioClip> clip_;  // what Play plays
  float volume_ = 1;                       // 0 to 1
  float pitch_ = 1;                        // playback rate
  bool loop_ = false;                      // repeats until stopped
  bool playing_ = false;                   // see playing()
};

/// The output of a run without sound. Its players may outlive it.
class HeadlessAudioOutput final : public AudioOutput {
 public:
  HeadlessAudioOutput();
  std::unique_ptr<AudioPlayer> CreatePlayer() override;

  /// How many starts plays() keeps at most: a long headless run forgets the oldest.
  static constexpr std::size_t kKeptPlays = 4096;

  /// The latest starts of a clip, oldest first.
  const std::deque<PlayRecord>& plays() const;
  /// Forgets the plays so far.
  void ClearPlays();
  /// The live player that holds the clip named `clip`, or nullptr (the first made wins).
  const HeadlessAudioPlayer* PlayerOf(std::string_view clip) const;

 private:
  std::shared_ptr<HeadlessAudioPlayer::Books> books_;  // shared with the players
};

}  // namespace platform
