/*
 * Plays clips on mixing channels that players take from, and return to, a spare list shared with
 * the output that made them. SetClip and SetPitch only mark the conversion stale; the next Play
 * runs Convert, which fills converted_ and wraps it in chunk_. Because the mixer reads straight
 * from converted_, the channel is halted before that buffer is changed or freed.
 */
#include "sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "sdl/SoundDevice.h"

namespace platform::sdl {

MixerAudioPlayer::MixerAudioPlayer(std::shared_ptr<std::vector<int>> spare) : spare_(std::move(spare)) {
  if (!SoundDevice::isOpen()) return;
  if (!spare_->empty()) {
    channel_ = spare_->back();
    spare_->pop_back();
  } else {
    channel_ = SoundDevice::AllocateChannel();
  }
  // A reused channel still has the volume of its former player.
  if (channel_ >= 0) Mix_Volume(channel_, MIX_MAX_VOLUME);
}

MixerAudioPlayer::~MixerAudioPlayer() {
  Release();
  if (channel_ >= 0 && SoundDevice::isOpen()) spare_->push_back(channel_);
}

void MixerAudioPlayer::Release() {
  if (channel_ >= 0 && SoundDevice::isOpen()) Mix_HaltChannel(channel_);
  if (chunk_) Mix_FreeChunk(chunk_);  // frees the chunk only: its samples are converted_
  chunk_ = nullptr;
  converted_.clear();
}

// A sound already playing goes on from the old converted samples until the next Play.
void MixerAudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  stale_ = true;
}

void MixerAudioPlayer::SetPitch(float pitch) {
  if (pitch != pitch_) stale_ = true;
  pitch_ = pitch;
}

void MixerAudioPlayer::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (channel_ >= 0 && SoundDevice::isOpen())
    Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

bool MixerAudioPlayer::Convert() {
  Release();
  // Cleared before anything can fail, so a clip that cannot be converted is tried and logged once;
  // later Plays stop at the null chunk_ until the clip or pitch changes.
  stale_ = false;
  if (!clip_ || clip_->samples.empty()) return false;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return false;
  // The clip's rate times the pitch, read by a device at its own rate, resamples it.
  const double sourceRate = static_cast<double>(clip_->sampleRate) * static_cast<double>(pitch_);
  // A 44100 Hz clip at pitch 2 is declared as 88200 Hz, so a 44100 Hz device gets half as many
  // samples and plays it in half the time. Written as a negated range so that NaN fails too.
  if (!(sourceRate >= 1.0 && sourceRate < 1e7)) {
    engine::Debug::LogWarning("Sound \"{}\" not played: pitch {} is out of range", clip_->name, pitch_);
    return false;
  }
  SDL_AudioCVT cvt;
  int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, static_cast<int>(std::lround(sourceRate)), format,
                                 static_cast<Uint8>(channels), rate);
  if (needed < 0) {
    engine::Debug::LogWarning("Sound \"{}\" not played: {}", clip_->name, SDL_GetError());
    return false;
  }
  const auto bytes = clip_->samples.size() * sizeof(std::int16_t);
  cvt.len = static_cast<int>(bytes);
  // SDL converts in place, so the buffer needs room for the largest intermediate step: 2000 bytes
  // with a len_mult of 4 take 8000.
  converted_.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted_.data(), clip_->samples.data(), bytes);
  cvt.buf = converted_.data();
  // Preset for the case where no conversion is needed and SDL_ConvertAudio, which would set it, is
  // not called.
  cvt.len_cvt = cvt.len;
  if (needed > 0 && SDL_ConvertAudio(&cvt) != 0) {
    engine::Debug::LogWarning("Sound \"{}\" not played: {}", clip_->name, SDL_GetError());
    converted_.clear();
    return false;
  }
  // Trimmed before the chunk takes the pointer and length; resizing later would leave chunk_
  // pointing at old data.
  converted_.resize(static_cast<std::size_t>(cvt.len_cvt));
  chunk_ = Mix_QuickLoad_RAW(converted_.data(), static_cast<Uint32>(converted_.size()));
  if (!chunk_) converted_.clear();
  return chunk_ != nullptr;
}

void MixerAudioPlayer::Play() {
  if (channel_ < 0 || !SoundDevice::isOpen()) return;
  if (stale_ && !Convert()) return;
  if (!chunk_) return;
  Mix_HaltChannel(channel_);
  // -1 repeats until halted, 0 plays once.
  if (Mix_PlayChannel(channel_, chunk_, loop_ ? -1 : 0) < 0)
    engine::Debug::LogWarning("Sound \"{}\" not played: {}", clip_ ? clip_->name : "", Mix_GetError());
}

void MixerAudioPlayer::Stop() {
  if (channel_ >= 0 && SoundDevice::isOpen()) Mix_HaltChannel(channel_);
}

bool MixerAudioPlayer::isPlaying() const {
  return channel_ >= 0 && chunk_ && SoundDevice::isOpen() && Mix_Playing(channel_) != 0 &&
         Mix_GetChunk(channel_) == chunk_;
}

MixerAudioOutput::MixerAudioOutput() : spare_(std::make_shared<std::vector<int>>()) {}

std::unique_ptr<AudioPlayer> MixerAudioOutput::CreatePlayer() { return std::make_unique<MixerAudioPlayer>(spare_); }

}  // namespace platform::sdl
