// A frame with a hundred animated figures on screen, drawn offscreen with the software renderer:
// the world's frame, the drawing of the world and the start menu over it, and the present.
// The 60 fps budget is 16.7 ms a frame. Argument 0 draws with SDL's software renderer (what the
// screenshots use), 1 through OpenGL as the game's window does (on a machine without a GPU, a
// software OpenGL).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "art/Art.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "scenes/Figures.h"
#include "scenes/StartScene.h"
#include "sdl/Presenter.h"
#include "sdl/WorldRenderer.h"

namespace {

void BM_FrameWithAHundredAnimatedSprites(benchmark::State& state) {
  art::GenerateAll();
  platform::sdl::PresenterOptions options;
  options.offscreen = true;
  options.sound = false;
  options.softwareRenderer = state.range(0) == 0;
  state.SetLabel(options.softwareRenderer ? "software renderer" : "OpenGL renderer");
  std::string error;
  auto presenter = platform::sdl::Presenter::Create(options, &error);
  if (!presenter) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::World world;
  world.BeginBuild();
  scenes::BuildStartScene(world);  // camera, scenery, menu widgets and its own row of figures
  for (int i = 0; i < 100; ++i) {
    float x = -8.0f + static_cast<float>(i % 20) * 0.85f, y = -4.5f + static_cast<float>(i / 20) * 1.2f;
    scenes::MakeMonster(world, art::kMonsters[static_cast<std::size_t>(i) % art::kMonsters.size()],
                        {x, y, 10.0f * y - 30.0f});
  }
  world.EndBuild();
  for (auto _ : state) {
    presenter->PollEvents(world);
    world.Frame(1.0f / 60.0f);
    presenter->Render(world);
    presenter->Present();
  }
  state.counters["sprites"] = presenter->worldRenderer().drawnLastFrame();
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameWithAHundredAnimatedSprites)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
