#pragma once
// The game's sounds, made by code at start-up: short waveforms synthesised into clips under the
// names below. Nothing is read from disk.
#include <array>
#include <memory>
#include <string_view>

#include "platform/AudioClip.h"

namespace art {

/// Sample rate of every generated clip.
constexpr int kSoundRate = 22050;

/// Every generated clip. "theme" is the music, made to loop without a seam; "sword0" to
/// "sword3" are four different sword strokes.
constexpr std::array<std::string_view, 18> kSounds{
    "theme", "sword0",  "sword1",  "sword2", "sword3", "arrow", "slime", "zombie", "mimic",
    "spider", "bat",    "upgrade", "ability", "win",   "defeat", "wall", "click",  "buy"};

/// Synthesises every clip (once; later calls do nothing).
void GenerateSounds();
/// The clip named `name` (synthesised first if need be), or nullptr for a name not in kSounds.
std::shared_ptr<const platform::AudioClip> SoundClip(std::string_view name);

}  // namespace art
