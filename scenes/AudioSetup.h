#pragma once
// The start scene's audio: the long-lived audio manager with the game's sounds.
#include <vector>

#include "core/Sound.h"

namespace engine {
class World;
namespace ui {
class Button;
}
}  // namespace engine

namespace scenes {

/// The game's sounds with their clips, volumes, pitches and loop flags, in the manager's order.
std::vector<Sound> GameSounds();
/// Creates the audio manager of the game's sounds (a later copy removes itself).
void BuildAudio(engine::World& world);
/// Makes `button` play the click sound when pressed.
void BindClickSound(engine::ui::Button& button);

}  // namespace scenes
