// The headless sound output: the books it keeps of what played.
#include <gtest/gtest.h>

#include <memory>

#include "platform/HeadlessAudio.h"

namespace {

using platform::AudioClip;
using platform::HeadlessAudioOutput;
using platform::HeadlessAudioPlayer;

std::shared_ptr<const AudioClip> Clip(const char* name) {
  // Tests find a clip again by this name, as in PlayerOf("theme"); the sample values are not
  // checked.
  return std::make_shared<const AudioClip>(AudioClip{name, 22050, {0, 1, 0}});
}

TEST(HeadlessAudioTest, KeepsWhatPlayedAtWhatVolumeAndWhetherItLoops) {
  HeadlessAudioOutput output;
  auto player = output.CreatePlayer();
  player->Play();  // no clip yet: nothing plays
  EXPECT_TRUE(output.plays().empty());
  player->SetClip(Clip("theme"));
  player->SetLoop(true);
  player->SetPitch(1.5f);
  // 3 lies above the range, so the record made by Play below holds 1.0.
  player->SetVolume(3);  // clamped
  player->Play();
  // Set after Play on purpose: the record must keep the 1.0 of the moment it played, while the
  // player itself drops to the lower bound, 0.
  player->SetVolume(-1);
  ASSERT_EQ(output.plays().size(), 1u);
  const platform::PlayRecord& r = output.plays()[0];
  EXPECT_EQ(r.player, player.get());
  EXPECT_EQ(r.clip, "theme");
  EXPECT_EQ(r.volume, 1.0f);
  EXPECT_EQ(r.pitch, 1.5f);
  EXPECT_TRUE(r.loop);
  const HeadlessAudioPlayer* seen = output.PlayerOf("theme");
  ASSERT_EQ(seen, player.get());
  EXPECT_EQ(seen->volume(), 0.0f) << "the player keeps its volume now";
  EXPECT_TRUE(seen->playing());
  player->Stop();
  EXPECT_FALSE(seen->playing());
  // From here `seen` dangles, so the last check asks the output by clip name and does not touch
  // the pointer.
  player.reset();
  EXPECT_EQ(output.PlayerOf("theme"), nullptr) << "a destroyed player is no longer listed";
}

TEST(HeadlessAudioTest, ALongRunKeepsOnlyTheLatestPlaysAndPlayersMayOutliveTheOutput) {
  auto output = std::make_unique<HeadlessAudioOutput>();
  auto a = output->CreatePlayer();
  auto b = output->CreatePlayer();
  a->SetClip(Clip("a"));
  b->SetClip(Clip("b"));
  // Fills the books exactly to their limit with "a". The play of "b" is one too many, so an
  // unchanged size with "b" at the back means an older record made room.
  for (std::size_t i = 0; i < HeadlessAudioOutput::kKeptPlays; ++i) a->Play();
  b->Play();
  ASSERT_EQ(output->plays().size(), HeadlessAudioOutput::kKeptPlays);
  EXPECT_EQ(output->plays().back().clip, "b");
  output.reset();
  b->Play();  // the books outlive the output
  b.reset();
  a.reset();
}

}  // namespace
