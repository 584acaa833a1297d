#pragma once
// Turns SDL's events into the engine's input and the application's pause and quit:
// - the left mouse button is finger 0; each touch finger gets the next free id from 1;
//   positions are on the 1920x1080 reference canvas (the renderer's logical size);
// - Escape (and the phone's back key) is KeyCode::Escape; typed text goes to the focused input;
// - losing the focus or being minimised pauses (true); coming back resumes (false), each
//   raised once per change; closing the window raises quit.
#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {
class World;
}

namespace platform::sdl {

class EventPump {
 public:
  /// Handles every waiting event. Returns false once quit was raised.
  bool Poll(engine::World& world);
  /// Handles one event.
  void Handle(const SDL_Event& e, engine::World& world);
  /// Whether the application is paused by the window's state.
  bool paused() const { return !focused_ || minimised_; }

 private:
  void UpdatePause(engine::World& world);
  int FingerId(std::int64_t sdlFinger, bool release);

  bool focused_ = true;                  // the window has the keyboard focus
  bool minimised_ = false;               // the window is minimised or the app is in the background
  bool pausedRaised_ = false;            // the pause last raised
  bool mouseDown_ = false;               // finger 0 is down
  bool quit_ = false;                    // quit was raised
  std::map<std::int64_t, int> fingers_;  // SDL finger id -> engine finger id
};

}  // namespace platform::sdl
