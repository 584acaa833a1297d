// The battle screen's switch icons when the scene has no sound: they stay as they were.
#include <gtest/gtest.h>

#include "battle/UIManager.h"
#include "core/AudioManager.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "support/Harness.h"

namespace {

// Runs the battle screen in a scene without an audio manager, where the two switches have no state
// to show. Both icons carry a marker sprite that differs from the on and off images, so a change
// to either one would be noticed after ChangeMusic and ChangeSound.
TEST(UIManagerTest, WithoutSoundTheIconsStayAsTheyWereAndNothingIsLogged) {
  wgtest::Harness h;
  engine::ui::Image* music = nullptr;
  engine::ui::Image* sound = nullptr;
  h.LoadScene([&](engine::World& w) {
    auto* ui = w.CreateObject("UIManager")->AddComponent<UIManager>();
    music = engine::ui::CreateWidget(w, "Music", nullptr)->AddComponent<engine::ui::Image>();
    sound = engine::ui::CreateWidget(w, "Sound", nullptr)->AddComponent<engine::ui::Image>();
    music->sprite = "as drawn";
    sound->sprite = "as drawn";
    ui->music = music;
    ui->sound = sound;
    ui->musicImage = {"music on", "music off"};
    ui->soundImage = {"sound on", "sound off"};
  });
  ASSERT_EQ(AudioManager::instance, nullptr);
  // Cleared after loading, so the log check covers the first frame and the two switch calls only.
  engine::LogCapture::Clear();
  h.Step();
  UIManager::Instance->ChangeMusic();
  UIManager::Instance->ChangeSound();
  EXPECT_EQ(music->sprite, "as drawn");
  EXPECT_EQ(sound->sprite, "as drawn");
  EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, ""));
}

}  // namespace
