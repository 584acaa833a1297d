/*
 * Gives each named sound a player on the audio output, then plays, stops or mutes sounds by name.
 * Awake has to come first because it creates the players; Start then begins the music and applies
 * the stored switches. The volume kept in an entry doubles as its on/off state: the switch methods
 * change it, pass it to the player and store the preference, while isMusic and isSound read it
 * back.
 */
#include "core/AudioManager.h"

#include <exception>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneInstance.h"
#include "platform/HeadlessAudio.h"
#include "platform/Preferences.h"

namespace {
constexpr const char* kTheme = "theme";  // the music
constexpr const char* kBuy = "buy";      // never played; its volume tells the effects switch
}  // namespace

AudioManager::AudioManager(std::vector<Sound> entries) : sounds(std::move(entries)) {}

AudioManager::~AudioManager() = default;

void AudioManager::Awake() {
  // A copy that loses the claim leaves here without players, so its play and stop calls do
  // nothing.
  if (!engine::ClaimLongLivedInstance(instance, this)) return;
  platform::AudioOutput* output = platform::AudioOutput::Current();
  if (!output) {
    ownOutput_ = std::make_unique<platform::HeadlessAudioOutput>();
    output = ownOutput_.get();
  }
  for (Sound& s : sounds) {
    s.source = output->CreatePlayer();
    s.source->SetClip(s.clip);
    s.source->SetVolume(s.volume);
    s.source->SetPitch(s.pitch);
    s.source->SetLoop(s.loop);
  }
}

void AudioManager::Start() {
  if (instance != this) return;
  play(kTheme);
  const platform::Preferences& prefs = platform::Prefs();
  // A stored 0 is applied by flipping, so it silences the theme only if the entry starts at volume
  // 1.
  if (prefs.GetInt(kMusicKey, 1) == 0) MusicVoioumChange();
  if (prefs.GetInt(kSoundKey, 1) == 0) voloumChange();
}

void AudioManager::OnDestroy() {
  // ownOutput_ is declared after sounds and is therefore destroyed first; dropping the players
  // here lets them go before the output that made them.
  for (Sound& s : sounds) s.source.reset();
}

Sound* AudioManager::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

const Sound* AudioManager::Find(const std::string& name) const {
  for (const Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::play(std::string name) {
  // The upper bound is exclusive; a draw of 2 makes the name "sword2".
  if (name == "sword") name += std::to_string(engine::Random::Range(0, 4));
  Sound* s = Find(name);
  if (!s || !s->source) return;
  try {
    s->source->Play();
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("Sound \"{}\" not played: {}", name, e.what());
  }
}

void AudioManager::stop(const std::string& name) {
  if (Sound* s = Find(name); s && s->source) s->source->Stop();
}

void AudioManager::clickSound() { play("click"); }

bool AudioManager::isMusic() const {
  const Sound* theme = Find(kTheme);
  return !theme || theme->volume != 0;
}

bool AudioManager::isSound() const {
  const Sound* buy = Find(kBuy);
  return !buy || buy->volume != 0;
}

void AudioManager::MusicVoioumChange() {
  Sound* theme = Find(kTheme);
  if (!theme) return;
  if (theme->volume == 0) {
    theme->volume = 1;
    platform::Prefs().SetInt(kMusicKey, 1);
  } else if (theme->volume == 1) {
    theme->volume = 0;
    platform::Prefs().SetInt(kMusicKey, 0);
  }
  if (theme->source) theme->source->SetVolume(theme->volume);
}

void AudioManager::voloumChange() {
  for (Sound& s : sounds) {
    if (s.name == kTheme) continue;
    // The earlier level is not remembered: a sound at 0.4 goes to 0 and comes back at 1.
    s.volume = s.volume == 0 ? 1.0f : 0.0f;
    if (s.source) s.source->SetVolume(s.volume);
    // Each entry stores its own state; the last one's stays.
    platform::Prefs().SetInt(kSoundKey, s.volume == 1 ? 1 : 0);
  }
}
