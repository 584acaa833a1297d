// The sound players on the mixer, with SDL's dummy audio driver: no sound card needed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string_view>

#include "art/Audio.h"
#include "sdl/MixerAudio.h"
#include "sdl/SoundDevice.h"

namespace {

using platform::sdl::MixerAudioOutput;
using platform::sdl::MixerAudioPlayer;
using platform::sdl::SoundDevice;

MixerAudioPlayer& Mixer(std::unique_ptr<platform::AudioPlayer>& p) { return dynamic_cast<MixerAudioPlayer&>(*p); }

class MixerAudioTest : public ::testing::Test {
 protected:
  MixerAudioTest() {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    opened = device.Open(4);
  }
  /// A new player of the generated clip `clip`, playing it once.
  std::unique_ptr<platform::AudioPlayer> Playing(std::string_view clip) {
    auto p = output.CreatePlayer();
    p->SetClip(art::SoundClip(clip));
    p->Play();
    return p;
  }

  SoundDevice device;        // the mixer, four channels to begin with
  bool opened = false;       // the dummy device opened
  MixerAudioOutput output;   // makes the players (goes before the device)
};

TEST_F(MixerAudioTest, EachPlayerOwnsAChannelAndPlaysLoopsAndStops) {
  ASSERT_TRUE(opened);
  auto a = output.CreatePlayer();
  auto b = output.CreatePlayer();
  EXPECT_GE(Mixer(a).channel(), 4) << "the players take channels of their own";
  EXPECT_GE(Mixer(b).channel(), 4);
  EXPECT_NE(Mixer(a).channel(), Mixer(b).channel());

  a->SetClip(art::SoundClip("theme"));
  a->SetLoop(true);
  a->Play();
  EXPECT_TRUE(Mixer(a).isPlaying());
  b->Play();  // no clip: nothing plays and nothing breaks
  EXPECT_FALSE(Mixer(b).isPlaying());
  a->SetVolume(0);
  EXPECT_TRUE(Mixer(a).isPlaying()) << "silenced, still playing";
  a->Stop();
  EXPECT_FALSE(Mixer(a).isPlaying());

  const int freed = Mixer(b).channel();
  b.reset();
  auto c = output.CreatePlayer();
  EXPECT_EQ(Mixer(c).channel(), freed) << "a channel given back is used again";
}

TEST_F(MixerAudioTest, PitchResamplesTheClip) {
  ASSERT_TRUE(opened);
  auto p = Playing("win");
  const double plain = static_cast<double>(Mixer(p).convertedBytes());
  ASSERT_GT(plain, 0);
  for (float pitch : {2.0f, 0.5f, 1.25f}) {
    p->SetPitch(pitch);
    p->Play();
    EXPECT_TRUE(Mixer(p).isPlaying());
    EXPECT_NEAR(static_cast<double>(Mixer(p).convertedBytes()), plain / pitch, plain * 0.02) << pitch;
  }
  p->SetPitch(0);
  p->Play();
  EXPECT_FALSE(Mixer(p).isPlaying()) << "a pitch of 0 plays nothing";
}

TEST_F(MixerAudioTest, PlayersOutliveTheDeviceQuietly) {
  ASSERT_TRUE(opened);
  auto p = Playing("click");
  device.Close();
  p->SetVolume(0.5f);
  p->Play();
  EXPECT_FALSE(Mixer(p).isPlaying());
  p.reset();
}

}  // namespace
