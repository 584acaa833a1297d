// The simulation cost of one frame of a wave battle in full swing, headless: the world's frame
// (behaviours, movers, physics, animation, hits and shots) with 25, 100, 200 and 400 fighters on
// the field, half of them wave 400's monsters and half the player's four heroes and army, with the
// wall archers shooting. Nobody falls (every fighter and the wall have health to spare), so each
// measured frame is a frame of the same fight.
// The 60 fps budget is 16.7 ms a frame, drawing included.
#include <benchmark/benchmark.h>

#include "BattleField.h"
#include "art/Art.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/HeadlessAudio.h"
#include "scenes/ArcherSetup.h"
#include "scenes/AudioSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/HeroSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/SpawnSetup.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;   // one frame of game time
constexpr int kWarmUpFrames = 240;       // the two sides meet and the fight settles

void BM_BattleFrame(benchmark::State& state) {
  art::GenerateAll();
  engine::LogCapture::SetConsoleEcho(false);
  engine::Random::InitState(1);
  platform::HeadlessAudioOutput audio;
  platform::AudioOutput::SetCurrent(&audio);
  {
    bench::Store store;
    engine::World world;
    world.scenes().Register(0, "Battle", [](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildAudio(w);
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      scenes::BuildBattleController(w);
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
      scenes::BuildHeroes(w);
      scenes::BuildWallArchers(w);
    });
    world.scenes().LoadSceneNow(0);
    world.Frame(kFrame);
    SpawnManager& registry = *SpawnManager::Instance;
    SpawnManager::links().numOfEnemys = [] { return -1; };  // no kill ends this wave
    SpawnManager::links().addAbility = [](CustomizeCraracter&, bool) {};
    registry.wall->ChangeMaxHealth(bench::kToSpare);
    GameManager::instance->BattleBtnClick();
    bench::FillField(registry, static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
    state.counters["fighters"] = static_cast<double>(registry.characters.size() + registry.enemies.size());
    state.counters["heroes"] = static_cast<double>(HeroManager::Instance ? HeroManager::Instance->herolist.size() : 0);
    audio.ClearPlays();
  }
  platform::AudioOutput::SetCurrent(nullptr);
}
BENCHMARK(BM_BattleFrame)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
