/*
 * Feeds hand-built SDL events to an event pump and checks what reaches the engine: pause and quit
 * callbacks, key presses and touches. The events go straight to the pump's Handle with a headless
 * world, so no window is opened for them. Two further tests cover a presenter that can't get a
 * display and the sound device, whose open state and channel count are shared between its
 * instances. The last test reads the generated sprite sheets pixel by pixel.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "art/Art.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/render/SpriteSheet.h"
#include "sdl/EventPump.h"
#include "sdl/Presenter.h"
#include "sdl/SoundDevice.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Records what the application hears.
class Listener : public Component {
 public:
  // Pauses, resumes and quits go into one list, so a comparison also catches a wrong order or a
  // repeated call.
  void OnApplicationPause(bool p) override { heard.push_back(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { heard.push_back("quit"); }
  std::vector<std::string> heard;  // in order
};

// The event is zeroed first, so a test sets just the fields it relies on.
SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event Of(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// Minimising and losing the focus are separate causes of one pause. In the third case the lost
// focus pauses, the minimising adds nothing, the restoring is still without focus, and the
// regained focus resumes: two callbacks from four events.
TEST(WindowEventsTest, FocusAndMinimisingRaiseThePauseOncePerChange) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"focus lost and back", {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}, {"pause", "resume"}},
      {"minimised and restored", {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED)}, {"pause", "resume"}},
      {"minimising also takes the focus",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
        Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {"pause", "resume"}},
      {"restored but not yet focused stays paused",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_RESTORED)},
       {"pause"}},
      {"gaining a focus it has raises nothing", {Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SHOWN)}, {}},
      {"the phone sends the app away and back", {Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERFOREGROUND)},
       {"pause", "resume"}},
      {"closing the window quits once", {Window(SDL_WINDOWEVENT_CLOSE), Of(SDL_QUIT)}, {"quit"}},
  };
  for (const Case& c : cases) {
    wgtest::Harness h;
    auto* l = h.world().CreateObject("listener")->AddComponent<Listener>();
    // A new pump for each case keeps focus and minimised state from leaking into the next. It
    // starts out as focused, which the case of gaining a focus it has depends on.
    platform::sdl::EventPump pump;
    for (const SDL_Event& e : c.events) pump.Handle(e, h.world());
    // No frame is stepped before this comparison, so the callbacks must arrive during Handle
    // itself.
    EXPECT_EQ(l->heard, c.heard) << c.name;
  }
}

TEST(WindowEventsTest, KeysBecomeTheEnginesKeys) {
  wgtest::Harness h;
  platform::sdl::EventPump pump;
  // A non-zero `repeat` marks the key-down events SDL sends while a key is held.
  auto key = [](SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
  };
  pump.Handle(key(SDLK_AC_BACK), h.world());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "the phone's back key is Escape";
  // Ends the frame of the first press; otherwise that press could still read as down and hide
  // whether the repeat was ignored.
  h.Step();
  pump.Handle(key(SDLK_ESCAPE, 1), h.world());
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "a held back key is not pressed again";
  pump.Handle(key(SDLK_BACKSPACE, 1), h.world());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace)) << "held editing keys repeat";
}

TEST(WindowEventsTest, TouchFingersGetTheirOwnIdsBesideTheMouse) {
  wgtest::Harness h;
  platform::sdl::EventPump pump;
  // SDL gives finger positions as fractions of the window, and the engine expects canvas pixels of
  // 1920x1080: 0.25 across is 480, and 1.0 down is 1080, so y is not flipped.
  auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  pump.Handle(finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f), h.world());
  pump.Handle(finger(SDL_FINGERDOWN, 901, 0.25f, 1.0f), h.world());
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, (Vec2{960, 540}));
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{480, 1080}));
  pump.Handle(finger(SDL_FINGERUP, 777, 0.5f, 0.5f), h.world());
  h.Step();
  // Finger 901 still holds id 2, so the new finger takes the freed 1 rather than 3. It is read as
  // the last touch in the list.
  pump.Handle(finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f), h.world());
  EXPECT_EQ(Input::GetTouch(Input::touchCount() - 1).fingerId, 1) << "a lifted finger's id is free again";
}

TEST(WindowEventsTest, WithoutADisplayThereIsNoWindowAndTheReasonIsGiven) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  platform::sdl::PresenterOptions o;
  o.sound = false;
  std::string error;
  // An EXPECT, not an ASSERT, so that a failure still reaches the hint's reset below and later
  // tests don't inherit the dummy video driver.
  EXPECT_EQ(platform::sdl::Presenter::Create(o, &error), nullptr);
  EXPECT_NE(error.find("No display was found"), std::string::npos) << error;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

TEST(WindowEventsTest, SoundDeviceOpensOnceWithChannelsToTake) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  platform::sdl::SoundDevice first;
  ASSERT_TRUE(first.Open(8));
  EXPECT_EQ(platform::sdl::SoundDevice::channelCount(), 8);
  {
    platform::sdl::SoundDevice second;
    // Succeeds without applying its own count: the device keeps its 8 channels instead of dropping
    // to 4.
    EXPECT_TRUE(second.Open(4)) << "already open: nothing is reopened";
    EXPECT_EQ(platform::sdl::SoundDevice::channelCount(), 8);
    // Channels count from 0, so with 8 in place the new one is number 8 and the total becomes 9.
    EXPECT_EQ(platform::sdl::SoundDevice::AllocateChannel(), 8) << "each sound can take a channel of its own";
    EXPECT_EQ(platform::sdl::SoundDevice::channelCount(), 9);
  }
  // `second` has been destroyed by now, and the device must survive that.
  EXPECT_TRUE(platform::sdl::SoundDevice::isOpen()) << "only the device's opener closes it";
  first.Close();
  EXPECT_FALSE(platform::sdl::SoundDevice::isOpen());
  EXPECT_EQ(platform::sdl::SoundDevice::AllocateChannel(), -1);
}

TEST(GeneratedArtTest, EveryStripHasItsFramesAndTheyMove) {
  art::GenerateAll();
  std::vector<std::string> strips;
  for (art::Pose pose : art::kPoses) {
    for (art::BodyPart part : art::kBodyParts) strips.push_back(art::FighterSheet(part, pose));
    for (std::string_view m : art::kMonsters) strips.push_back(art::MonsterSheet(m, pose));
    for (std::string_view hero : art::kHeroes) strips.push_back(art::HeroSheet(hero, pose));
  }
  // The size reference for the fighter parts compared below.
  const SpriteSheet* head = SpriteLibrary::Find(art::FighterSheet(art::BodyPart::Head, art::Pose::Idle));
  ASSERT_NE(head, nullptr);
  for (const std::string& name : strips) {
    const SpriteSheet* s = SpriteLibrary::Find(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->frameCount, art::kPoseFrames) << name;
    // Each frame's pixels are gathered into one vector, so whole frames can be compared with a
    // single operator.
    std::vector<std::vector<std::uint32_t>> frames(static_cast<std::size_t>(s->frameCount));
    for (int f = 0; f < s->frameCount; ++f)
      for (int y = 0; y < s->frameHeight; ++y)
        for (int x = 0; x < s->frameWidth; ++x) frames[static_cast<std::size_t>(f)].push_back(s->Pixel(f, x, y));
    // The low byte of a pixel is its alpha; one pixel that isn't fully transparent is enough.
    for (const auto& f : frames)
      EXPECT_TRUE(std::any_of(f.begin(), f.end(), [](std::uint32_t p) { return (p & 0xFF) != 0; })) << name << " has an empty frame";
    bool plantedFeet = name == "fighter/shoes/idle" || name == "fighter/socks/idle";  // standing still
    if (!plantedFeet) {
      // One frame differing from the first counts as movement; neighbouring frames may be equal.
      EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](const auto& f) { return f != frames[0]; }))
          << name << " does not move";
    }
    if (name.rfind("fighter/", 0) == 0) {
      EXPECT_EQ(s->frameWidth, head->frameWidth) << name << ": every part lies on the same frame";
      EXPECT_EQ(s->frameHeight, head->frameHeight) << name;
    }
  }
  for (const char* single : {art::kArrow, art::kMagicBolt, art::kFlag, art::kHouse, art::kCoin, art::kGem,
                             art::kButton, art::kButtonPressed, art::kButtonDisabled, art::kPanel})
    EXPECT_NE(SpriteLibrary::Find(single), nullptr) << single;
  for (int tier = 0; tier < art::kWallTiers; ++tier) EXPECT_NE(SpriteLibrary::Find(art::WallSheet(tier)), nullptr);
  // Tier 99 must give the same sheet name as the highest valid tier, kWallTiers - 1.
  EXPECT_EQ(art::WallSheet(99), art::WallSheet(art::kWallTiers - 1)) << "tiers beyond the last keep the last";
}

}  // namespace
