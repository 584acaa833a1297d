#pragma once
// For the benchmarks: a progress store of their own, and the field of a wave battle in full
// swing, wave 400's monsters against the player's army with its four heroes and the wall archers.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "battle/CustomizeCraracter.h"
#include "battle/EnemySpawn.h"
#include "battle/Health.h"
#include "battle/HeroManager.h"
#include "battle/SpawnManager.h"
#include "core/FighterKind.h"
#include "core/HeroKind.h"
#include "core/SaveSerial.h"
#include "engine/Random.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"
#include "scenes/FighterSetup.h"

namespace bench {

/// A progress store of its own in a fresh folder, for one benchmark's run.
class Store {
 public:
  Store()
      : folder_(std::filesystem::temp_directory_path() / ("wallguard-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::Settings::SetCurrent(platform::Settings(nlohmann::json{
        {"cipherKey", "0123456789abcdef0123456789ABCDEF"}, {"timeServiceUrl", "http://127.0.0.1:9"}, {"tlsCaFile", ""}}));
    prefs_ = std::make_unique<platform::SqlitePreferences>((folder_ / "preferences.db").string());
    platform::Preferences::SetCurrent(prefs_.get());
  }
  ~Store() {
    platform::Preferences::SetCurrent(nullptr);
    prefs_.reset();
    std::filesystem::remove_all(folder_);
  }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<platform::SqlitePreferences> prefs_;
};

inline constexpr int kWave = 400;         // the monsters' wave
inline constexpr float kToSpare = 1e9f;   // health nobody loses in a benchmark's run
inline constexpr int kArchersLevel = 5;   // every archer on the wall stands and shoots
inline constexpr std::array kHeroes{HeroKind::WhiteGhost, HeroKind::BlueGhost, HeroKind::WhiteReaper,
                                    HeroKind::BlueReaper};
inline constexpr std::array kArmy{FighterKind::Sword, FighterKind::Archer, FighterKind::Spear, FighterKind::Witch,
                                  FighterKind::Gaint};  // the player's units, in turn

/// Gives a fighter health that no benchmark's run takes away.

inline void Immortal(CustomizeCraracter* fighter) {
  if (Health* h = fighter ? fighter->GetHealth() : nullptr) h->ChangeMaxHealth(kToSpare);
}

/// Puts a fighter somewhere on its side's half of the ground band, as in a battle under way.
inline void Scatter(CustomizeCraracter* fighter, bool isEnemy) {
  if (!fighter) return;
  const float x = isEnemy ? engine::Random::Range(0.0f, scenes::kFieldRight - 1.0f)
                          : engine::Random::Range(scenes::kFieldLeft + 2.0f, 0.0f);
  const float y = engine::Random::Range(scenes::kFieldBottom, scenes::kFieldTop);
  engine::Transform& t = fighter->transform();
  t.SetPosition({x, y, t.position().z});
}

/// Fills the field with `fighters` fighters: half of them monsters of wave 400 in that wave's
/// mix of kinds and levels, the other half the player's four heroes (owned from now on, when the
/// scene has its hero manager) and the player's army, every unit kind in turn; all scattered
/// over their halves of the field and with health to spare, so that nobody falls. The archers on
/// the wall are raised until every one of them stands there.
inline void FillField(SpawnManager& registry, int fighters) {
  EnemySpawn wave;  // only asked for the wave's kinds and levels
  wave.wavelevel = kWave;
  const int monsters = (fighters + 1) / 2;
  for (int i = 0; i < monsters; ++i) {
    const FighterKind kind = wave.GetCharacterType(i + 1);
    CustomizeCraracter* m = registry.Spawn(kind, true, wave.GetLevel(kind));
    Immortal(m);
    Scatter(m, true);
  }
  int heroes = 0;
  if (SaveSerial* store = SaveSerial::Instance) {
    while (store->GetArcherLevel() < kArchersLevel) store->AddArcherLevel();
    if (HeroManager* owned = HeroManager::Instance) {
      // Each new hero places itself at once and re-levels those already there (fresh health).
      for (std::size_t i = 0; i < kHeroes.size() && static_cast<int>(i) < fighters - monsters; ++i)
        if (store->GetHeroLevel(kHeroes[i]) <= 0) store->AddHeroLevel(kHeroes[i]);
      for (HeroKind hero : kHeroes) {
        auto made = owned->herolist.find(hero);
        CustomizeCraracter* h = made != owned->herolist.end() ? made->second.get() : nullptr;
        if (!h) continue;
        Immortal(h);
        Scatter(h, false);
        ++heroes;
      }
    }
  }
  for (int i = 0; i < fighters - monsters - heroes; ++i) {
    CustomizeCraracter* u = registry.Spawn(kArmy[static_cast<std::size_t>(i) % kArmy.size()], false, 1);
    Immortal(u);
    Scatter(u, false);
  }
}

}  // namespace bench
