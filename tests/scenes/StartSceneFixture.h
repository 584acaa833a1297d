#pragma once
// The start scene of a player at a given wave, with a player's taps on its captions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "art/Art.h"
#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"

namespace wgtest {

class StartSceneTest : public ProgressTest {
 protected:
  StartSceneTest() { art::GenerateAll(); }
  ~StartSceneTest() override {
    h.reset();
    platform::Localization::SetCurrent(platform::Localization());
  }

  /// Stores wave `wave` for a new player and loads the start scene on that progress.
  void StartAtWave(int wave) {
    SaveSerial& store = StartStore();
    while (store.GetWaveLevel() < wave) store.AddWaveLevel();
    h.reset();
    prefs->Flush();
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    h = std::make_unique<Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    h->Step(3);
  }
  /// Taps the shown button whose caption reads `caption`.
  void TapCaption(const std::string& caption) {
    engine::ui::Button* b = ShownButton(h->world(), caption);
    ASSERT_NE(b, nullptr) << "no visible button \"" << caption << "\"";
    Tap(*h, *b);
  }
};

}  // namespace wgtest
