// The simulation cost of one frame of a wave battle in full swing, headless: the world's frame
// (behaviours, movers, physics, animation, hits and shots) with 25, 100, 200 and 400 fighters on
// the field, half of them wave 400's monsters and half the player's army. Nobody falls (every
// fighter and the wall have health to spare), so each measured frame is a frame of the same fight.
// The 60 fps budget is 16.7 ms a frame, drawing included.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "art/Art.h"
#include "battle/CustomizeCraracter.h"
#include "battle/EnemySpawn.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/HeadlessAudio.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"
#include "scenes/AudioSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/FighterSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/SpawnSetup.h"

namespace {

using Kind = SpawnManager::CharacterType;

constexpr int kWave = 400;               // the monsters' wave
constexpr float kFrame = 1.0f / 60.0f;   // one frame of game time
constexpr int kWarmUpFrames = 240;       // the two sides meet and the fight settles
constexpr float kToSpare = 1e9f;         // health nobody loses in a benchmark's run
constexpr std::array kArmy{Kind::Sword, Kind::Archer, Kind::Spear, Kind::Witch, Kind::Gaint};  // the player's units, in turn

/// A progress store of its own in a fresh folder, for one benchmark's run.
class Store {
 public:
  Store()
      : folder_(std::filesystem::temp_directory_path() / ("wallguard-battle-bench-" + std::to_string(::getpid()))) {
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

void Immortal(CustomizeCraracter* fighter) {
  if (Health* h = fighter ? fighter->GetHealth() : nullptr) h->ChangeMaxHealth(kToSpare);
}

/// Puts a fighter somewhere on its side's half of the ground band, as in a battle under way.
void Scatter(CustomizeCraracter* fighter, bool isEnemy) {
  if (!fighter) return;
  const float x = isEnemy ? engine::Random::Range(0.0f, scenes::kFieldRight - 1.0f)
                          : engine::Random::Range(scenes::kFieldLeft + 2.0f, 0.0f);
  const float y = engine::Random::Range(scenes::kFieldBottom, scenes::kFieldTop);
  engine::Transform& t = fighter->transform();
  t.SetPosition({x, y, t.position().z});
}

/// Fills the field with `fighters` fighters: half of them monsters of wave 400 in that wave's
/// mix of kinds and levels, the other half the player's army, every unit kind in turn.
// Heroes and the wall archers join the field here once the battle has them.
void FillField(SpawnManager& registry, int fighters) {
  EnemySpawn wave;  // only asked for the wave's kinds and levels
  wave.wavelevel = kWave;
  const int monsters = (fighters + 1) / 2;
  for (int i = 0; i < monsters; ++i) {
    const Kind kind = wave.GetCharacterType(i + 1);
    CustomizeCraracter* m = registry.Spawn(kind, true, wave.GetLevel(kind));
    Immortal(m);
    Scatter(m, true);
  }
  for (int i = 0; i < fighters - monsters; ++i) {
    CustomizeCraracter* u = registry.Spawn(kArmy[static_cast<std::size_t>(i) % kArmy.size()], false, 1);
    Immortal(u);
    Scatter(u, false);
  }
}

void BM_BattleFrame(benchmark::State& state) {
  art::GenerateAll();
  engine::LogCapture::SetConsoleEcho(false);
  engine::Random::InitState(1);
  platform::HeadlessAudioOutput audio;
  platform::AudioOutput::SetCurrent(&audio);
  {
    Store store;
    engine::World world;
    world.scenes().Register(0, "Battle", [](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildAudio(w);
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      scenes::BuildBattleController(w);
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
    });
    world.scenes().LoadSceneNow(0);
    world.Frame(kFrame);
    SpawnManager& registry = *SpawnManager::Instance;
    SpawnManager::links().numOfEnemys = [] { return -1; };  // no kill ends this wave
    SpawnManager::links().addAbility = [](CustomizeCraracter&, bool) {};
    registry.wall->ChangeMaxHealth(kToSpare);
    GameManager::instance->BattleBtnClick();
    FillField(registry, static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
    state.counters["fighters"] = static_cast<double>(registry.characters.size() + registry.enemies.size());
    audio.ClearPlays();
  }
  platform::AudioOutput::SetCurrent(nullptr);
}
BENCHMARK(BM_BattleFrame)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
