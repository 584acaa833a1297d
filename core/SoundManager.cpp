/*
 * Forwards a sound's name to the audio manager, if one exists.
 */
#include "core/SoundManager.h"

#include "core/AudioManager.h"

void SoundManager::Play(std::string s) {
  if (AudioManager::instance) AudioManager::instance->play(std::move(s));
}
