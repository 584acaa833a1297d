// The audio manager on the headless output: what plays, at what volume, and the two switches
// with their stored state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ProgressFixture.h"
#include "art/Audio.h"
#include "core/AudioManager.h"
#include "core/SoundManager.h"
#include "engine/UI.h"
#include "platform/HeadlessAudio.h"
#include "scenes/AudioSetup.h"

namespace {

using platform::HeadlessAudioPlayer;

// A sound with a tiny clip of its own name.
Sound Entry(const std::string& name, float volume = 1, bool loop = false, float pitch = 1) {
  Sound s;
  s.name = name;
  // The clip takes the sound's name because the output records plays by clip, which lets the tests
  // compare them with sound names directly.
  s.clip = std::make_shared<const platform::AudioClip>(platform::AudioClip{name, 22050, {0, 900, -900, 0}});
  s.volume = volume;
  s.pitch = pitch;
  s.loop = loop;
  return s;
}

// Builds a list from names and volumes in the given order; only "theme" loops. The order matters
// to the tests, since the effects switch stores the state of the last effect.
std::vector<Sound> Entries(const std::vector<std::pair<std::string, float>>& volumes) {
  std::vector<Sound> sounds;
  for (const auto& [name, volume] : volumes) sounds.push_back(Entry(name, volume, name == "theme"));
  return sounds;
}

// Gives each test a recording output in place of a real device. Start builds a world with one
// manager and runs its first frame, in which the stored switches are applied and the theme starts;
// after that a test calls the manager and compares the recorded plays, the volumes in its sound
// list, the volumes of the players and the stored preferences.
class AudioTest : public wgtest::ProgressTest {
 protected:
  AudioTest() { platform::AudioOutput::SetCurrent(&output); }
  ~AudioTest() override {
    // The world goes first, so the manager and its players are gone before the output they play on
    // is taken away.
    h.reset();
    platform::AudioOutput::SetCurrent(nullptr);
  }

  /// A world whose start scene holds an audio manager of `sounds`, run one frame.
  AudioManager& Start(std::function<std::vector<Sound>()> sounds = scenes::GameSounds) {
    // The old world must be gone before the next is made, so that two managers never exist side by
    // side.
    h.reset();
    h = std::make_unique<wgtest::Harness>();
    h->LoadScene([sounds](engine::World& w) { w.CreateObject("AudioManager")->AddComponent<AudioManager>(sounds()); });
    h->Step();
    return *AudioManager::instance;
  }
  /// The same, after the app was closed: the preferences are read again from the disk.
  AudioManager& Restart() {
    // Closing the world comes first so that anything it still stores is part of the flush.
    // Reopening then reads from the disk, and the plays of the earlier run are dropped so that
    // they do not mix with the new ones.
    h.reset();
    prefs->Flush();
    OpenPrefs();
    output.ClearPlays();
    // A restart uses the game's full sound list, whatever list the test began with.
    return Start();
  }


  /// The player of the first sound named `name`.
  static const HeadlessAudioPlayer& Player(const AudioManager& m, const std::string& name) {
    // A missing name throws, and so does a player that is not the headless one, so a mistaken
    // lookup fails the test instead of reading a wrong player.
    for (const Sound& s : m.sounds)
      if (s.name == name) return dynamic_cast<const HeadlessAudioPlayer&>(*s.source);
    throw std::out_of_range(name);
  }
  /// Names of the clips played so far, oldest first.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : output.plays()) names.push_back(p.clip);
    return names;
  }
  /// Volumes of every sound but the music, in order.
  static std::vector<float> EffectVolumes(const AudioManager& m) {
    std::vector<float> v;
    for (const Sound& s : m.sounds)
      if (s.name != "theme") v.push_back(s.volume);
    return v;
  }

  platform::HeadlessAudioOutput output;  // what the manager plays on
};

// The list of names is what the game asks for; a missing sound would otherwise go unnoticed, since
// playing an unknown name does nothing.
TEST_F(AudioTest, EveryGameSoundHasAnAudibleClipOfItsOwn) {
  const std::vector<std::string> names{"theme", "sword0", "sword1", "sword2",  "sword3",  "arrow",
                                       "slime", "zombie", "mimic",  "spider",  "bat",     "upgrade",
                                       "ability", "win",  "defeat", "wall",    "click",   "buy"};
  std::vector<Sound> sounds = scenes::GameSounds();
  std::set<std::vector<std::int16_t>> distinct;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto it = std::find_if(sounds.begin(), sounds.end(), [&](const Sound& s) { return s.name == name; });
    ASSERT_NE(it, sounds.end());
    ASSERT_TRUE(it->clip);
    EXPECT_EQ(it->loop, name == "theme");
    EXPECT_EQ(it->volume, 1.0f) << "the switches only bring a sound back to 1";
    EXPECT_GT(it->clip->length(), 0.02);
    EXPECT_LT(it->clip->length(), name == "theme" ? 30.0 : 2.0);
    int peak = 0;
    // Samples are widened to int first, because the lowest 16-bit value has no positive
    // counterpart in 16 bits.
    for (std::int16_t v : it->clip->samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 3000) << "audible";
    distinct.insert(it->clip->samples);
  }
  // Equal waveforms collapse into one entry of the set, so a smaller size means that two names
  // share a clip.
  EXPECT_EQ(distinct.size(), names.size()) << "no two sounds share a waveform (the four strokes included)";
  const auto& theme = art::SoundClip("theme")->samples;
  // The last sample is followed directly by the first when the clip loops, so a large jump between
  // them would be heard at every turn.
  EXPECT_LT(std::abs(theme.front() - theme.back()), 200) << "the music loops without a click";
  // The switch stores the last effect's state while isSound reads "buy". The two agree because
  // "buy" is the last sound in the list.
  EXPECT_EQ(sounds.back().name, "buy") << "the effects switch stores the state of the sound the icon shows";
}

TEST_F(AudioTest, StartPlaysTheLoopingThemeAtItsVolume) {
  AudioManager& m = Start();
  // One play is recorded although the test has asked for none: the manager starts the theme by
  // itself.
  ASSERT_EQ(output.plays().size(), 1u);
  EXPECT_EQ(output.plays()[0].clip, "theme");
  EXPECT_TRUE(output.plays()[0].loop);
  EXPECT_EQ(output.plays()[0].volume, 1.0f);
  EXPECT_TRUE(Player(m, "theme").playing());
  EXPECT_TRUE(m.isMusic());
  EXPECT_TRUE(m.isSound());
}

// The plain name draws one of four strokes, while a name with its digit is played as it is.
TEST_F(AudioTest, SwordPlaysOneOfTheFourStrokesAtRandomAndADigitPlaysThatOne) {
  AudioManager& m = Start();
  output.ClearPlays();
  std::map<std::string, int> seen;
  for (int i = 0; i < 400; ++i) m.play("sword");
  for (const std::string& clip : Played()) ++seen[clip];
  ASSERT_EQ(seen.size(), 4u) << "only the four strokes, each of them";
  for (const auto& [clip, count] : seen) {
    EXPECT_TRUE(clip.size() == 6 && clip.starts_with("sword") && clip[5] >= '0' && clip[5] <= '3') << clip;
    // About 100 of the 400 plays fall to each stroke, with a spread of roughly 9, so a limit of 60
    // leaves room for chance and still catches a lopsided draw.
    EXPECT_GT(count, 60) << clip << ": about a quarter each";
  }
  for (const std::string exact : {"sword0", "sword1", "sword2", "sword3"}) {
    output.ClearPlays();
    m.play(exact);
    EXPECT_EQ(Played(), std::vector<std::string>{exact});
  }
}

// The short list lacks the click and the strokes, so a stroke drawn for "sword" is looked up and
// not found. Each of these calls has to end quietly, with no play and no log line.
TEST_F(AudioTest, UnknownNamesAndMissingSoundsAreIgnored) {
  AudioManager& m = Start([] { return Entries({{"theme", 1}, {"win", 1}}); });
  output.ClearPlays();
  engine::LogCapture::Clear();
  m.play("nothing");
  m.play("sword");  // no strokes in this list
  m.play("");
  m.stop("nothing");
  m.clickSound();  // no "click"
  EXPECT_TRUE(output.plays().empty());
  EXPECT_TRUE(engine::LogCapture::Lines().empty());
  EXPECT_TRUE(Player(m, "theme").playing()) << "stopping an unknown name stops nothing";
}

// Both entries are called "click", but the first has a clip named "first", which tells in the
// record which of them was used.
TEST_F(AudioTest, TheFirstSoundOfANameWins) {
  std::vector<Sound> twice;
  twice.push_back(Entry("click"));
  twice.push_back(Entry("click"));
  twice[0].clip = std::make_shared<const platform::AudioClip>(platform::AudioClip{"first", 22050, {1, 2}});
  // The list is moved out of the test, so this loader can be run only once.
  AudioManager& m = Start([&] { return std::move(twice); });
  m.clickSound();
  m.play("click");
  EXPECT_EQ(Played(), (std::vector<std::string>{"first", "first"}));
  // Stopping looks the name up in the same way as playing does, so it reaches the player that was
  // started.
  m.stop("click");
  EXPECT_FALSE(output.PlayerOf("first")->playing());
}

// Playing a sound that already runs is recorded as a fresh start, with the pitch and loop flag of
// its entry.
TEST_F(AudioTest, PlayStartsAgainFromTheStartAndStopSilences) {
  AudioManager& m = Start([] {
    std::vector<Sound> sounds;
    sounds.push_back(Entry("theme", 1, true, 0.75f));
    sounds.push_back(Entry("win"));
    return sounds;
  });
  m.play("theme");
  ASSERT_EQ(output.plays().size(), 2u) << "started on activation, then again";
  EXPECT_EQ(output.plays()[1].pitch, 0.75f);
  EXPECT_TRUE(output.plays()[1].loop);
  m.stop("theme");
  EXPECT_FALSE(Player(m, "theme").playing());
  m.play("win");
  // The looping theme played before it leaves no loop flag behind on the next sound.
  EXPECT_FALSE(output.plays().back().loop);
}

// Each effect flips by its own volume: 0 becomes 1 and anything else becomes 0. In the third case
// 0.5, 0 and 1 turn into 0, 1 and 0, and the stored value is the 0 of the last one, not a common
// state for all effects.
TEST_F(AudioTest, EffectsSwitchFlipsEverySoundButTheMusicAndStoresTheLastOnesState) {
  struct Case {
    std::vector<std::pair<std::string, float>> sounds;  // before
    std::vector<float> after;                             // effect volumes after one flip
    int stored;                                           // "sound" after one flip
  };
  const std::vector<Case> cases{
      {{{"theme", 1}, {"win", 1}, {"click", 1}, {"buy", 1}}, {0, 0, 0}, 0},
      {{{"theme", 1}, {"win", 0}, {"click", 0}, {"buy", 0}}, {1, 1, 1}, 1},
      {{{"win", 0.5f}, {"theme", 0.5f}, {"click", 0}, {"buy", 1}}, {0, 1, 0}, 0},
      {{{"win", 1}, {"click", 0.3f}, {"buy", 0}}, {0, 0, 1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.after));
    // The value stored by the previous case would otherwise be applied at the start and overwrite
    // the volumes this case sets up.
    prefs->SetInt("sound", 7);  // neither state: the start leaves the effects as they are
    AudioManager& m = Start([&] { return Entries(c.sounds); });
    auto theme = std::find_if(c.sounds.begin(), c.sounds.end(), [](const auto& e) { return e.first == "theme"; });
    m.voloumChange();
    EXPECT_EQ(EffectVolumes(m), c.after);
    EXPECT_EQ(prefs->GetInt("sound"), c.stored);
    // The volume lives in two places, the entry and its player; a change to the entry alone would
    // not be heard.
    for (const Sound& s : m.sounds) EXPECT_EQ(Player(m, s.name).volume(), s.volume) << s.name;
    if (theme != c.sounds.end()) EXPECT_EQ(Player(m, "theme").volume(), theme->second) << "the music is not an effect";
  }
}

TEST_F(AudioTest, EffectsSwitchTwiceComesBackOnAndStoresOnAgain) {
  AudioManager& m = Start();
  // All sounds but the theme.
  const std::size_t effects = m.sounds.size() - 1;
  m.voloumChange();
  EXPECT_EQ(EffectVolumes(m), std::vector<float>(effects, 0.0f));
  // The default of -1 tells a stored 0 apart from a missing entry.
  EXPECT_EQ(prefs->GetInt("sound", -1), 0);
  EXPECT_FALSE(m.isSound());
  EXPECT_TRUE(m.isMusic());
  m.voloumChange();
  EXPECT_EQ(EffectVolumes(m), std::vector<float>(effects, 1.0f));
  EXPECT_EQ(prefs->GetInt("sound", -1), 1);
  EXPECT_TRUE(m.isSound());
}

// Unlike the effects, a theme at a volume between 0 and 1 is neither changed nor stored. Half
// volume and a list without a theme both count as music on.
TEST_F(AudioTest, MusicSwitchFlipsOnlyAThemeAtZeroOrOne) {
  struct Case {
    std::vector<std::pair<std::string, float>> sounds;  // before
    float after;                                          // the theme's volume after one flip
    std::optional<int> stored;                            // "music" after one flip
    bool isMusic;                                         // after one flip
  };
  const std::vector<Case> cases{
      {{{"theme", 1}, {"win", 1}}, 0, 0, false},
      {{{"theme", 0}, {"win", 1}}, 1, 1, true},
      {{{"theme", 0.5f}, {"win", 1}}, 0.5f, std::nullopt, true},
      {{{"win", 1}}, -1, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    // A text under the key serves as a marker: it is no stored state for the start to apply, and
    // it survives only if the switch writes nothing.
    prefs->SetString("music", "untouched");
    AudioManager& m = Start([&] { return Entries(c.sounds); });
    m.MusicVoioumChange();
    if (c.after >= 0) {
      EXPECT_EQ(m.sounds[0].volume, c.after);
      EXPECT_EQ(Player(m, "theme").volume(), c.after);
    }
    if (c.stored)
      EXPECT_EQ(prefs->GetInt("music", -1), *c.stored);
    else
      EXPECT_EQ(prefs->GetString("music"), "untouched") << "nothing stored";
    EXPECT_EQ(m.isMusic(), c.isMusic);
    EXPECT_EQ(Player(m, "win").volume(), 1.0f) << "the effects are not the music";
  }
}

// An absent preference counts as on, for the music and the effects separately, so a new player
// hears both.
TEST_F(AudioTest, StoredSwitchesApplyAtStart) {
  struct Case {
    std::optional<int> music, sound;  // stored before the start (none: absent)
    bool isMusic, isSound;            // after the start
  };
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, true, true},
      {0, std::nullopt, false, true},
      {std::nullopt, 0, true, false},
      {0, 0, false, false},
      {1, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.music.value_or(-1) << " " << c.sound.value_or(-1));
    // Absent entries must really be absent, so nothing from the previous case may remain in the
    // store.
    FreshPrefs();
    if (c.music) prefs->SetInt("music", *c.music);
    if (c.sound) prefs->SetInt("sound", *c.sound);
    // The first record below then belongs to this start.
    output.ClearPlays();
    AudioManager& m = Start();
    EXPECT_EQ(m.isMusic(), c.isMusic);
    EXPECT_EQ(m.isSound(), c.isSound);
    ASSERT_FALSE(output.plays().empty());
    EXPECT_EQ(output.plays()[0].clip, "theme") << "the music starts even when it is off";
    EXPECT_TRUE(Player(m, "theme").playing());
    EXPECT_EQ(Player(m, "theme").volume(), c.isMusic ? 1.0f : 0.0f) << "and is muted at once";
    EXPECT_EQ(EffectVolumes(m), std::vector<float>(m.sounds.size() - 1, c.isSound ? 1.0f : 0.0f));
  }
}

// The state shown for the effects is read from "buy" alone, and without that sound it counts as
// on.
TEST_F(AudioTest, EffectsSwitchShowsOnWithoutABuySound) {
  AudioManager& m = Start([] { return Entries({{"theme", 1}, {"win", 0}, {"click", 0}}); });
  EXPECT_TRUE(m.isSound()) << "every effect is silent, but there is no \"buy\" to tell";
  m.MusicVoioumChange();
  EXPECT_FALSE(m.isMusic());
}

// The first round switches both off and restarts, the second switches both on again from the
// restored state. That second flip works only if the restart brought the volumes back to 0.
TEST_F(AudioTest, SwitchesSurviveARestart) {
  AudioManager* m = &Start();
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "switched back on" : "switched off");
    m->MusicVoioumChange();
    m->voloumChange();
    // The restart destroys the old manager, so the pointer has to be taken anew each time.
    m = &Restart();
    EXPECT_EQ(m->isMusic(), on);
    EXPECT_EQ(m->isSound(), on);
    EXPECT_EQ(Player(*m, "theme").volume(), on ? 1.0f : 0.0f);
    EXPECT_EQ(Player(*m, "click").volume(), on ? 1.0f : 0.0f);
  }
}

// Uses the game's own scene builder instead of Start, because Start would replace the world and
// with it the manager that should survive.
TEST_F(AudioTest, OneManagerLivesAcrossSceneLoadsAndTheMusicIsNotRestarted) {
  h = std::make_unique<wgtest::Harness>();
  h->LoadScene(scenes::BuildAudio);
  h->Step();
  AudioManager* first = AudioManager::instance;
  ASSERT_NE(first, nullptr);
  h->LoadScene(scenes::BuildAudio);  // the start scene again: a second copy removes itself
  h->Step(2);
  EXPECT_EQ(AudioManager::instance, first);
  // A single entry shows that neither the second copy nor the surviving manager started the theme
  // again.
  EXPECT_EQ(Played(), std::vector<std::string>{"theme"});
  EXPECT_TRUE(Player(*first, "theme").playing());
  first->play("win");
  EXPECT_EQ(Played().back(), "win");
}

// Neither the button nor the SoundManager holds a link to the manager here; both find it when they
// are used.
TEST_F(AudioTest, SoundManagerAndButtonsPlayThroughTheManager) {
  Start();
  output.ClearPlays();
  auto* button = engine::ui::CreateWidget(h->world(), "Button", nullptr)->AddComponent<engine::ui::Button>();
  scenes::BindClickSound(*button);
  button->onClick.Invoke();
  h->world().CreateObject("Binder")->AddComponent<SoundManager>()->Play("defeat");
  EXPECT_EQ(Played(), (std::vector<std::string>{"click", "defeat"}));

  h.reset();  // no manager any more
  EXPECT_EQ(AudioManager::instance, nullptr);
  // Created outside any world. The record keeps its two earlier plays after the world is gone, so
  // an unchanged size means that playing without a manager does nothing.
  SoundManager alone;
  alone.Play("win");
  EXPECT_EQ(Played().size(), 2u);
}

}  // namespace
