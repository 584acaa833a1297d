// The simulation cost of one frame of a wave battle in full swing, headless: the world's frame
// (behaviours, movers, physics, animation, hits and shots) with 25, 100, 200 and 400 fighters on
// the field, half of them wave 400's monsters and half the player's four heroes and army, with the
// wall archers shooting. Nobody falls (every fighter and the wall have health to spare), so each
// measured frame is a frame of the same fight.
// The 60 fps budget is 16.7 ms a frame, drawing included. The counter "allocs" is the number of
// heap allocations (calls of operator new) in one measured frame: a steady frame makes none; only
// a frame with more shots in flight than ever before builds one more and lengthens the lists.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "BattleField.h"
#include "art/Art.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "platform/AudioOutput.h"
#include "scenes/ArcherSetup.h"
#include "scenes/AudioSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/HeroSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/SpawnSetup.h"

namespace {

std::atomic<long long> allocations{0};  // calls of operator new in this program so far

}  // namespace

// Every allocation of the program is counted here (this program only).
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

/// A sound output that keeps no books: the headless one lists every play for the tests, which
/// is no cost of the game's.
class QuietPlayer final : public platform::AudioPlayer {
 public:
  void SetClip(std::shared_ptr<const platform::AudioClip> clip) override { clip_ = std::move(clip); }
  void SetVolume(float) override {}
  void SetPitch(float) override {}
  void SetLoop(bool) override {}
  void Play() override {}
  void Stop() override {}

 private:
  std::shared_ptr<const platform::AudioClip> clip_;  // held as a device's player holds it
};
class QuietOutput final : public platform::AudioOutput {
 public:
  std::unique_ptr<platform::AudioPlayer> CreatePlayer() override { return std::make_unique<QuietPlayer>(); }
};

constexpr float kFrame = 1.0f / 60.0f;   // one frame of game time
constexpr int kWarmUpFrames = 240;       // the two sides meet and the fight settles

void BM_BattleFrame(benchmark::State& state) {
  art::GenerateAll();
  engine::LogCapture::SetConsoleEcho(false);
  engine::Random::InitState(1);
  QuietOutput audio;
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
    const long long allocatedBefore = allocations.load(std::memory_order_relaxed);
    for (auto _ : state) world.Frame(kFrame);
    state.counters["allocs"] = static_cast<double>(allocations.load(std::memory_order_relaxed) - allocatedBefore) /
                               static_cast<double>(state.iterations());
    state.counters["fighters"] = static_cast<double>(registry.characters.size() + registry.enemies.size());
    state.counters["heroes"] = static_cast<double>(HeroManager::Instance ? HeroManager::Instance->herolist.size() : 0);
  }
  platform::AudioOutput::SetCurrent(nullptr);
}
BENCHMARK(BM_BattleFrame)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
