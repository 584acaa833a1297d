#pragma once
// Plays the game's sounds by name and keeps the music and sound-effect switches.
#include <memory>
#include <string>
#include <vector>

#include "core/Sound.h"
#include "engine/Component.h"
#include "platform/AudioOutput.h"

/// The long-lived player of every sound, one copy only. On creation it makes one player per
/// sound on the game's audio output (platform::AudioOutput::Current(), or a headless one of its
/// own when none is set); when first activated it starts "theme" and applies the stored switches
/// (preferences "music" and "sound", 1 when absent).
class AudioManager : public engine::Component {
 public:
  /// The player of sounds; set by the first copy.
  static inline AudioManager* instance = nullptr;

  /// Preference keys of the two switches (1 on, 0 off).
  static constexpr const char* kMusicKey = "music";
  static constexpr const char* kSoundKey = "sound";

  /// The manager of `entries`, in order (where names repeat, the first entry wins).
  explicit AudioManager(std::vector<Sound> entries = {});
  ~AudioManager() override;

  /// Plays the first sound named `name` from its start. "sword" plays one of "sword0" to
  /// "sword3", chosen at random. An unknown name or any failure is ignored.
  void play(std::string name);
  /// Stops the first sound named `name`, if there is one.
  void stop(const std::string& name);
  /// Plays "click", if there is one (what buttons play when pressed).
  void clickSound();
  /// False only when there is a "theme" and its volume is 0.
  bool isMusic() const;
  /// False only when there is a "buy" and its volume is 0.
  bool isSound() const;
  /// The music switch: a "theme" at volume 0 goes to 1 and "music" = 1 is stored, at 1 it goes
  /// to 0 and "music" = 0 is stored; any other volume stays as it is and nothing is stored.
  void MusicVoioumChange();
  /// The effects switch: every sound but "theme" flips, volume 0 to 1 and any other to 0, and
  /// "sound" is stored as the state of the last one flipped.
  void voloumChange();

  std::vector<Sound> sounds;  // the named sounds with their players, in order

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sound* Find(const std::string& name);
  const Sound* Find(const std::string& name) const;

  std::unique_ptr<platform::AudioOutput> ownOutput_;  // used when the game has set no output
};
