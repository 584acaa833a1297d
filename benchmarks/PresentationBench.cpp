// A frame with a hundred animated figures on screen, drawn offscreen with the software renderer:
// the world's frame, the drawing of the world and the start menu over it, and the present.
// The 60 fps budget is 16.7 ms a frame. The first argument 0 draws with SDL's software renderer
// (what the screenshots use), 1 through OpenGL as the game's window does (on a machine without a
// GPU, a software OpenGL). BM_BattleFrameDrawn draws a battle in full swing, its second argument
// the number of fighters on the field; its counters draw_ms and draw_cpu_ms are the drawing and
// present alone, without the battle's own frame, in real time and in the CPU time of the whole
// program (steadier on a busy machine). BM_WorldMapFrameDrawn draws the world map halfway along,
// its second argument the wave level (wave 1 shows two points, wave 300 all 199).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "BattleField.h"
#include "art/Art.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "economy/CameraMovement.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "scenes/Figures.h"
#include "scenes/Scenes.h"
#include "scenes/StartScene.h"
#include "sdl/Presenter.h"
#include "sdl/WorldRenderer.h"

namespace {

/// The offscreen presenter of the renderer that the first argument names (0 software, 1 OpenGL).
std::unique_ptr<platform::sdl::Presenter> OffscreenPresenter(benchmark::State& state) {
  art::GenerateAll();
  platform::sdl::PresenterOptions options;
  options.offscreen = true;
  options.sound = false;
  options.softwareRenderer = state.range(0) == 0;
  state.SetLabel(options.softwareRenderer ? "software renderer" : "OpenGL renderer");
  std::string error;
  auto presenter = platform::sdl::Presenter::Create(options, &error);
  if (!presenter) state.SkipWithError(error.c_str());
  return presenter;
}

/// The measured frames: the world's frame, its drawing and the present. The counters draw_ms and
/// draw_cpu_ms hold the milliseconds of the drawing and the present, on average a frame.
void DrawFrames(benchmark::State& state, platform::sdl::Presenter& presenter, engine::World& world) {
  std::chrono::steady_clock::duration drawing{};
  std::clock_t drawingCpu = 0;
  for (auto _ : state) {
    presenter.PollEvents(world);
    world.Frame(1.0f / 60.0f);
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t startCpu = std::clock();
    presenter.Render(world);
    presenter.Present();
    drawingCpu += std::clock() - startCpu;
    drawing += std::chrono::steady_clock::now() - start;
  }
  auto perFrame = [](double ms) { return benchmark::Counter(ms, benchmark::Counter::kAvgIterations); };
  state.counters["draw_ms"] = perFrame(std::chrono::duration<double, std::milli>(drawing).count());
  state.counters["draw_cpu_ms"] = perFrame(1000.0 * static_cast<double>(drawingCpu) / CLOCKS_PER_SEC);
}

void BM_FrameWithAHundredAnimatedSprites(benchmark::State& state) {
  auto presenter = OffscreenPresenter(state);
  if (!presenter) return;
  engine::World world;
  world.BeginBuild();
  scenes::BuildStartScene(world);  // camera, scenery, menu widgets and its own row of figures
  for (int i = 0; i < 100; ++i) {
    float x = -8.0f + static_cast<float>(i % 20) * 0.85f, y = -4.5f + static_cast<float>(i / 20) * 1.2f;
    scenes::MakeMonster(world, art::kMonsters[static_cast<std::size_t>(i) % art::kMonsters.size()],
                        {x, y, 10.0f * y - 30.0f});
  }
  world.EndBuild();
  DrawFrames(state, *presenter, world);
  state.counters["sprites"] = presenter->worldRenderer().drawnLastFrame();
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithAHundredAnimatedSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BattleFrameDrawn(benchmark::State& state) {
  auto presenter = OffscreenPresenter(state);
  if (!presenter) return;
  bench::Store store;
  engine::World world;
  world.BeginBuild();
  scenes::BuildStartScene(world);
  world.EndBuild();
  world.Frame(1.0f / 60.0f);
  if (!GameManager::instance || !SpawnManager::Instance) {
    state.SkipWithError("the start scene has no battle");
    return;
  }
  GameManager::instance->BattleBtnClick();
  SpawnManager::links().numOfEnemys = [] { return -1; };  // no kill ends this wave
  SpawnManager::Instance->wall->ChangeMaxHealth(bench::kToSpare);
  bench::FillField(*SpawnManager::Instance, static_cast<int>(state.range(1)));
  for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60.0f);  // the two sides meet
  DrawFrames(state, *presenter, world);
  state.counters["sprites"] = presenter->worldRenderer().drawnLastFrame();
}
BENCHMARK(BM_BattleFrameDrawn)
    ->ArgsProduct({{0, 1}, {25, 100, 400}})
    ->ArgNames({"gl", "fighters"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_WorldMapFrameDrawn(benchmark::State& state) {
  auto presenter = OffscreenPresenter(state);
  if (!presenter) return;
  bench::Store store;
  engine::World world;
  scenes::RegisterAll(world);
  world.scenes().LoadSceneNow(scenes::kStart);
  world.Frame(1.0f / 60.0f);
  if (!SaveSerial::Instance) {
    state.SkipWithError("the start scene has no progress store");
    return;
  }
  while (SaveSerial::Instance->GetWaveLevel() < state.range(1)) SaveSerial::Instance->AddWaveLevel();
  world.scenes().LoadSceneNow(scenes::kWorldMap);
  for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60.0f);
  if (!CameraMovement::Instance) {
    state.SkipWithError("the world map has no camera");
    return;
  }
  const std::array<float, 2> limits = CameraMovement::Instance->limits;
  CameraMovement::Instance->transform().SetPosition({(limits[0] + limits[1]) / 2.0f, 0.0f, 0.0f});
  DrawFrames(state, *presenter, world);
  state.counters["sprites"] = presenter->worldRenderer().drawnLastFrame();
}
BENCHMARK(BM_WorldMapFrameDrawn)
    ->ArgsProduct({{0, 1}, {1, 300}})
    ->ArgNames({"gl", "wave"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
