#pragma once
// Lets a scene object play a sound by name.
#include <string>

#include "engine/Component.h"

/// Bound by scene objects (buttons, animations) to play a sound of the audio manager.
class SoundManager : public engine::Component {
 public:
  /// Plays `s` on the audio manager; does nothing while there is none.
  void Play(std::string s);
};
