/*
 * Opens and closes the one SDL_mixer device that all SoundDevice objects share. g_open says
 * whether the device is open, while opened_ marks the object that opened it, and only that
 * object's Close shuts it down.
 */
#include "sdl/SoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/Log.h"

namespace platform::sdl {

namespace {
bool g_open = false;  // the program's one device is open
}

SoundDevice::~SoundDevice() { Close(); }

bool SoundDevice::Open(int channels) {
  // Already open counts as success, and channels is then ignored.
  if (g_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Debug::LogWarning("No sound: {}", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::Debug::LogWarning("No sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(channels < 1 ? 1 : channels);
  g_open = opened_ = true;
  return true;
}

bool SoundDevice::isOpen() { return g_open; }

int SoundDevice::channelCount() { return g_open ? Mix_AllocateChannels(-1) : 0; }

int SoundDevice::AllocateChannel() {
  if (!g_open) return -1;
  // Passing -1 only asks for the count. With 8 channels, the request for 9 yields the new index 8.
  int n = Mix_AllocateChannels(-1);
  return Mix_AllocateChannels(n + 1) == n + 1 ? n : -1;
}

void SoundDevice::Close() {
  if (!opened_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = opened_ = false;
}

}  // namespace platform::sdl
