#pragma once
// One named sound of the audio manager.
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/AudioOutput.h"

/// A named sound: its clip, loudness, pitch and loop flag, set with the scene, and the player
/// that the audio manager makes for it.
struct Sound {
  std::string name;                              // what AudioManager::play is called with
  std::shared_ptr<const platform::AudioClip> clip;  // the sound data
  float volume = 1;                              // 0 to 1; the switches set it to 0 or 1
  float pitch = 1;                               // playback rate
  std::unique_ptr<platform::AudioPlayer> source;  // made by the audio manager on creation
  bool loop = false;                             // whether the player repeats the clip
};
