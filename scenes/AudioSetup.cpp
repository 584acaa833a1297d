#include "scenes/AudioSetup.h"

#include "art/Audio.h"
#include "core/AudioManager.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace scenes {

namespace {

struct Entry {
  const char* name;  // the sound's name, which is also its clip's
  float volume;      // 0 or 1: the switches only flip sounds that stand at 0 or 1
  float pitch;       // playback rate
  bool loop;         // repeats until stopped
};

// The music first; "buy" last, so that the stored effects switch (the state of the last sound it
// flips) is the same as the one shown, which is read from "buy". Loudness lives in the clips.
constexpr Entry kEntries[] = {
    {"theme", 1, 1, true},    {"sword0", 1, 1, false},  {"sword1", 1, 1, false}, {"sword2", 1, 1, false},
    {"sword3", 1, 1, false},  {"arrow", 1, 1, false},   {"slime", 1, 1, false},  {"zombie", 1, 1, false},
    {"mimic", 1, 1, false},   {"spider", 1, 1, false},  {"bat", 1, 1, false},    {"upgrade", 1, 1, false},
    {"ability", 1, 1, false}, {"win", 1, 1, false},     {"defeat", 1, 1, false}, {"wall", 1, 1, false},
    {"click", 1, 1, false},   {"buy", 1, 1, false},
};

}  // namespace

std::vector<Sound> GameSounds() {
  std::vector<Sound> sounds;
  for (const Entry& e : kEntries) {
    Sound s;
    s.name = e.name;
    s.clip = art::SoundClip(e.name);
    s.volume = e.volume;
    s.pitch = e.pitch;
    s.loop = e.loop;
    sounds.push_back(std::move(s));
  }
  return sounds;
}

void BuildAudio(engine::World& world) { world.CreateObject("AudioManager")->AddComponent<AudioManager>(GameSounds()); }

void BindClickSound(engine::ui::Button& button) {
  button.onClick.AddListener([] {
    if (AudioManager::instance) AudioManager::instance->clickSound();
  });
}

}  // namespace scenes
