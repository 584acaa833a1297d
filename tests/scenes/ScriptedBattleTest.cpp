// Whole wave battles of the start scene played only through its visible controls, as a player
// would: one won with deployed units, an ability, the mana level-up, double speed and a pause, one lost
// through the second chance; and a battle that plays out the same from the same seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "art/Art.h"
#include "battle/AbilityButton.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/MPManager.h"
#include "battle/SpawnManager.h"
#include "core/ProgressFixture.h"
#include "core/SaveSerial.h"
#include "engine/Time.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/Scenes.h"
#include "support/Touch.h"

namespace {

using namespace engine;
using namespace engine::ui;

class ScriptedBattleTest : public wgtest::ProgressTest {
 protected:
  ScriptedBattleTest() {
    art::GenerateAll();
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  }
  ~ScriptedBattleTest() override {
    h.reset();
    Time::SetTimeScale(1.0f);
    platform::Localization::SetCurrent(platform::Localization());
  }

  /// A new player's start scene, its random source started at `seed`.
  void OpenStartScene(unsigned seed = 1) {
    h = std::make_unique<wgtest::Harness>(1.0f / 60.0f, seed);
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    h->Step(3);
    ends.clear();
    GameManager::instance->BattleEnd.Subscribe([this](Object*, bool won) { ends.push_back(won); });
  }

  Button* Visible(const std::string& caption) { return wgtest::ShownButton(h->world(), caption); }
  void TapCaption(const std::string& caption) {
    Button* b = Visible(caption);
    ASSERT_NE(b, nullptr) << "no visible button \"" << caption << "\"";
    wgtest::Tap(*h, *b);
  }
  /// Taps the visible button `caption` when it can be pressed now.
  void TapWhenReady(const std::string& caption) {
    if (Button* b = Visible(caption); b && b->interactable) wgtest::Tap(*h, *b);
  }
  /// Taps the mana level-up when the mana pays for it.
  void TapManaLevelUp() {
    Button* b = MPManager::instance ? MPManager::instance->MPBtn.get() : nullptr;
    if (b && b->isActiveAndEnabled() && b->interactable) wgtest::Tap(*h, *b);
  }
  bool Shown(const char* name) {
    GameObject* o = h->world().FindObject(name);
    return o && o->activeInHierarchy();
  }
  /// Plays on for `seconds` of game time, `script` once every half second, until the battle ends.
  void PlayFor(double seconds, const std::function<void()>& script) {
    for (double t = 0; t < seconds && ends.empty(); t += 0.5) {
      script();
      h->StepSeconds(0.5);
    }
  }

  std::vector<bool> ends;  // the battle ends seen, true for a win
};

TEST_F(ScriptedBattleTest, DeployedUnitsWinTheFirstWaveAndTheMenuLeadsToTheNext) {
  OpenStartScene();
  const int wave = SaveSerial::Instance->GetWaveLevel();
  TapCaption("Battle");
  ASSERT_TRUE(GameManager::instance->GetIsStart());
  h->StepSeconds(0.5);  // the battle controls slide in
  TapCaption("X1");
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the battle runs at double speed";
  TapCaption("Abilities");
  h->StepSeconds(0.5);  // the drawer slides open
  TapCaption("Pause");
  EXPECT_EQ(Time::timeScale(), 0.0f);
  TapCaption("Resume");
  EXPECT_EQ(Time::timeScale(), 2.0f) << "the chosen speed comes back after the pause";
  const int charges = SaveSerial::Instance->GetAbilityAmount(AbilityKind::speedUnits);
  ASSERT_GT(charges, 0) << "a new player owns a charge";
  int manaLevel = 1;
  bool fired = false;
  PlayFor(240, [&] {
    if (!fired && !SpawnManager::Instance->characters.empty()) {
      for (AbilityButton* b : h->world().FindObjectsOfType<AbilityButton>())
        if (b->abilityType == AbilityKind::speedUnits) wgtest::Tap(*h, *b->button);
      fired = true;
    }
    TapWhenReady("Sword");
    TapWhenReady("Archer");
    if (manaLevel == 1 && MPManager::instance->currentMP >= MPManager::instance->MPcost) {
      TapManaLevelUp();
      manaLevel = MPManager::instance->level;
    }
  });
  ASSERT_EQ(ends, std::vector<bool>{true}) << "the wave is won";
  EXPECT_EQ(manaLevel, 2) << "the mana level-up was bought";
  EXPECT_EQ(SaveSerial::Instance->GetAbilityAmount(AbilityKind::speedUnits), charges - 1) << "the ability was fired";
  EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), wave + 1);
  h->StepSeconds(0.5);  // the end panel drops in
  EXPECT_TRUE(Shown("Win"));
  TapCaption("Menu");
  EXPECT_NE(Visible("Battle"), nullptr) << "the next battle can start";
}

TEST_F(ScriptedBattleTest, AnUndefendedWallFallsTakesItsSecondChanceThenLosesAndTheMenuComesBack) {
  OpenStartScene();
  const int wave = SaveSerial::Instance->GetWaveLevel();
  TapCaption("Battle");
  Health* wall = SpawnManager::Instance->GetWall();
  ASSERT_TRUE(h->StepUntil([&] { return GameManager::instance->isShowWallFullVideo; }, 60 * 240))
      << "the monsters bring the wall down";
  EXPECT_TRUE(ends.empty()) << "the first fall is not the end";
  EXPECT_TRUE(h->StepUntil([&] { return wall->healthamount == wall->MaxHealthAmount; }, 60 * 6))
      << "the second chance restores the wall within its five seconds";
  PlayFor(240, [] {});
  ASSERT_EQ(ends, std::vector<bool>{false}) << "the second fall loses the battle";
  EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), wave);
  h->StepSeconds(0.5);  // the end panel drops in
  EXPECT_TRUE(Shown("Lose"));
  TapCaption("Menu");
  EXPECT_NE(Visible("Battle"), nullptr);
}

// One wave-20 battle from `seed` with the same taps at the same times: the fighters on the field
// every half second of its first minute, folded into one number, and how the battle ended.
struct Outcome {
  std::uint64_t hash = 1469598103934665603ULL;
  std::size_t fightersSeen = 0;
  std::vector<bool> ends;
  bool operator==(const Outcome&) const = default;
};

std::uint64_t Mix(std::uint64_t h, float v) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ULL;  // FNV-1a over the exact bits
}

void Fold(Outcome& o) {
  for (const auto* side : {&SpawnManager::Instance->characters, &SpawnManager::Instance->enemies}) {
    for (const auto& fighter : *side) {
      if (!fighter) continue;
      ++o.fightersSeen;
      Vec3 p = fighter->transform().position();
      o.hash = Mix(Mix(o.hash, p.x), p.y);
      if (Health* health = fighter->GetComponent<Health>()) o.hash = Mix(o.hash, health->healthamount);
    }
  }
  o.hash = Mix(o.hash, SpawnManager::Instance->GetWall()->healthamount);
}

TEST_F(ScriptedBattleTest, TheSameSeedAndTapsPlayTheSameBattle) {
  auto play = [this](unsigned seed) {
    FreshPrefs();
    OpenStartScene(seed);
    while (SaveSerial::Instance->GetWaveLevel() < 20) SaveSerial::Instance->AddWaveLevel();
    TapCaption("Battle");
    Outcome o;
    int tick = 0;
    PlayFor(60, [&] {
      Fold(o);
      if (tick % 6 == 0) TapWhenReady("Sword");
      if (tick % 8 == 3) TapWhenReady("Archer");
      if (tick % 10 == 5) TapWhenReady("Spear");
      ++tick;
    });
    o.ends = ends;
    return o;
  };
  const Outcome first = play(20);
  EXPECT_GT(first.fightersSeen, 10u) << "the field was busy";
  EXPECT_EQ(play(20), first);
  EXPECT_NE(play(21).hash, first.hash) << "another seed plays another battle";
}

}  // namespace
