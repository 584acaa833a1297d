/*
 * Checks that the auto-save switch is read from its preference at start and written back when set,
 * and that sign-in stays false even after Init.
 */
#include <gtest/gtest.h>

#include "core/PlayGameService.h"
#include "core/ProgressFixture.h"

namespace {

class PlayGameServiceTest : public wgtest::ProgressTest {
 protected:
  PlayGameService& Start() {
    h.reset();
    h = std::make_unique<wgtest::Harness>();
    h->LoadScene([](engine::World& w) { w.CreateObject("PlayGameService")->AddComponent<PlayGameService>(); });
    h->Step();
    return *PlayGameService::Instance;
  }
};

TEST_F(PlayGameServiceTest, AutoSaveFollowsItsPreference) {
  struct Case {
    int stored;  // -1: no value stored
    bool autoSave;
  };
  // The case without a stored value must come first, because later ones write to the same
  // database. Only 1 turns a stored switch on, so 2 counts as off.
  for (const Case& c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.stored);
    // The switch is static and outlives each world, so it is reset here.
    PlayGameService::isAutoSave = true;
    if (c.stored >= 0) prefs->SetInt("AutoSave", c.stored);
    EXPECT_EQ(Start().GetisAutoSave(), c.autoSave);
  }
}

TEST_F(PlayGameServiceTest, IsNeverSignedInAndStoresTheSwitch) {
  PlayGameService& service = Start();
  service.Init();
  EXPECT_FALSE(PlayGameService::GetSignIn());
  service.SetisAutoSave(false);
  EXPECT_EQ(prefs->GetInt("AutoSave"), 0);
  EXPECT_FALSE(service.GetisAutoSave());
  service.SetisAutoSave(true);
  EXPECT_EQ(prefs->GetInt("AutoSave"), 1);
}

}  // namespace
