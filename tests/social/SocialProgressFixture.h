#pragma once
// The social fixture with the player's own preferences database, for scenes with the progress
// store.
#include <memory>

#include "core/ProgressFixture.h"
#include "platform/SqlitePreferences.h"
#include "social/SocialFixture.h"

namespace wgtest {

class SocialProgressFixture : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    UseTestSettings();
    prefs = std::make_unique<platform::SqlitePreferences>(playerFolder / "preferences.db");
    platform::Preferences::SetCurrent(prefs.get());
  }
  void TearDown() override {
    harness.LoadScene([](engine::World&) {});
    SocialFixture::TearDown();
    platform::Preferences::SetCurrent(nullptr);
  }

  std::unique_ptr<platform::SqlitePreferences> prefs;  // the player's preferences
};

}  // namespace wgtest
