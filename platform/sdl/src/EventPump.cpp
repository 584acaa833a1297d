/*
 * Drains SDL's queue and turns each event into touches, keys or text for engine::Input, or into
 * pause and quit calls on the world. Poll passes the events one by one to Handle, which keeps the
 * window's state in flags; UpdatePause compares these with the pause last raised. Quit is final:
 * once its flag is set, Poll still handles waiting events but returns false from then on.
 */
#include "sdl/EventPump.h"

#include <SDL.h>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace platform::sdl {

namespace {

void Feed(int finger, engine::TouchPhase phase, float x, float y) {
  engine::Input::FeedTouch({finger, phase, {x, y}});
}

// Leaves `out` unset when it returns false, so callers may read it only after true.
bool KeyOf(SDL_Keycode k, engine::KeyCode* out) {
  switch (k) {
    case SDLK_ESCAPE: case SDLK_AC_BACK: *out = engine::KeyCode::Escape; return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: *out = engine::KeyCode::Return; return true;
    case SDLK_BACKSPACE: *out = engine::KeyCode::Backspace; return true;
    case SDLK_LEFT: *out = engine::KeyCode::Left; return true;
    case SDLK_RIGHT: *out = engine::KeyCode::Right; return true;
    case SDLK_HOME: *out = engine::KeyCode::Home; return true;
    case SDLK_END: *out = engine::KeyCode::End; return true;
    case SDLK_DELETE: *out = engine::KeyCode::Delete; return true;
    case SDLK_TAB: *out = engine::KeyCode::Tab; return true;
    default: return false;
  }
}

}  // namespace

bool EventPump::Poll(engine::World& world) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, world);
  return !quit_;
}

// Gives a new finger the lowest free id, leaving 0 to the mouse. The map is ordered by SDL's id,
// not by ours, so the scan starts over after each clash: with 1 and 2 held it tries 1, then 2, and
// settles on 3. A released finger is erased only after its id was read, so its last touch still
// carries that id.
int EventPump::FingerId(std::int64_t sdlFinger, bool release) {
  auto it = fingers_.find(sdlFinger);
  int id = 0;
  if (it != fingers_.end()) {
    id = it->second;
  } else {
    id = 1;
    for (bool taken = true; taken; ) {
      taken = false;
      for (const auto& [k, v] : fingers_)
        if (v == id) { taken = true; ++id; break; }
    }
    fingers_[sdlFinger] = id;
  }
  if (release) fingers_.erase(sdlFinger);
  return id;
}

// Focus and minimising often change together; comparing with the last raised value makes one pause
// of the two. Restoring the window without giving it focus keeps the pause.
void EventPump::UpdatePause(engine::World& world) {
  if (paused() == pausedRaised_) return;
  pausedRaised_ = paused();
  world.SetApplicationPaused(pausedRaised_);
}

void EventPump::Handle(const SDL_Event& e, engine::World& world) {
  constexpr float kW = engine::Camera::kCanvasWidth, kH = engine::Camera::kCanvasHeight;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      // Closing the last window sends both a close event and SDL_QUIT; the flag, shared with the
      // close case below, keeps it to one Quit call.
      if (!quit_) {
        quit_ = true;
        world.Quit();
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      minimised_ = true;
      UpdatePause(world);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      minimised_ = false;
      UpdatePause(world);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED: case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          if (!quit_) {
            quit_ = true;
            world.Quit();
          }
          break;
        default: break;
      }
      UpdatePause(world);
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Letting them through
      // would feed the same touch twice, as finger 0 and as its own finger.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Feed(0, engine::TouchPhase::Began, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Feed(0, engine::TouchPhase::Moved, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      // A release without a recorded press is dropped, so finger 0 gets no Ended without a Began.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Feed(0, engine::TouchPhase::Ended, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The renderer has already made the position relative to the reference picture.
      bool up = e.type == SDL_FINGERUP;
      int id = FingerId(e.tfinger.fingerId, up);
      auto phase = e.type == SDL_FINGERDOWN ? engine::TouchPhase::Began
                   : up                      ? engine::TouchPhase::Ended
                                             : engine::TouchPhase::Moved;
      // Finger positions are fractions of the picture, so x = 0.5 becomes 960 on a canvas 1920
      // wide; mouse positions are fed unscaled.
      Feed(id, phase, e.tfinger.x * kW, e.tfinger.y * kH);
      break;
    }
    case SDL_KEYDOWN: {
      engine::KeyCode k;
      // A held back key is one press; held editing keys repeat.
      if (KeyOf(e.key.keysym.sym, &k) && !(e.key.repeat && k == engine::KeyCode::Escape))
        engine::Input::FeedKeyDown(k);
      break;
    }
    case SDL_TEXTINPUT:
      engine::Input::FeedText(e.text.text);
      break;
    default:
      break;
  }
}

}  // namespace platform::sdl
