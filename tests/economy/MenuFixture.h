#pragma once
// A start menu on a fresh player's progress: the store, the sounds and the languages, with the
// panels under test on a menu canvas, and a player's taps on its buttons.
#include <functional>
#include <memory>
#include <string>

#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "platform/HeadlessAudio.h"
#include "platform/Localization.h"
#include "scenes/AudioSetup.h"
#include "scenes/LocaleSetup.h"

namespace wgtest {

class MenuTest : public ProgressTest {
 protected:
  MenuTest() {
    platform::AudioOutput::SetCurrent(&output);
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  }
  ~MenuTest() override {
    h.reset();
    platform::AudioOutput::SetCurrent(nullptr);
    platform::Localization::SetCurrent(platform::Localization());
  }

  /// Loads the menu scene: the store, the sounds, the languages and a canvas that `build` fills.
  void StartMenu(const std::function<void(engine::World&, engine::GameObject* canvas)>& build) {
    h = std::make_unique<Harness>();
    h->LoadScene([build](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildAudio(w);
      scenes::BuildLocale(w);
      engine::GameObject* canvas = engine::ui::CreateWidget(w, "Menu", nullptr);
      canvas->AddComponent<engine::ui::Canvas>();
      build(w, canvas);
    });
  }
  /// How often the sound `name` played since the plays were last cleared.
  int Played(const std::string& name) const {
    int n = 0;
    for (const auto& p : output.plays()) n += p.clip == name;
    return n;
  }
  /// A player's touch on the middle of `button` (a button, a switch, any control).
  void Tap(engine::ui::Selectable& button) {
    engine::Rect r = engine::ui::RectOf(button.gameObject())->rect();
    engine::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    engine::Input::FeedTouch({1, engine::TouchPhase::Began, at});
    h->Step();
    engine::Input::FeedTouch({1, engine::TouchPhase::Ended, at});
    h->Step();
  }

  platform::HeadlessAudioOutput output;  // what the sounds play on
};

}  // namespace wgtest
