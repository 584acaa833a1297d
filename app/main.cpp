// Wallguard: settings, command line and the main loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DataFolder.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"
#include "scenes/Scenes.h"

namespace {

std::atomic<bool> g_stop{false};  // set by SIGINT / SIGTERM

void OnSignal(int) { g_stop = true; }

struct Options {
  bool headless = true;  // no window yet: the presentation layer comes next
  long frames = -1;      // stop after this many frames (-1: run until stopped)
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      o.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--help") {
      std::printf("usage: wallguard [--headless] [--frames N]\n");
      std::exit(0);
    }
  }
  return o;
}

// The default settings: next to the program, else in the source tree it was built from.
std::string DefaultSettingsPath() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / "settings" / "default.json";
    if (std::filesystem::exists(beside)) return beside.string();
  }
  return WG_SOURCE_SETTINGS;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::Application::SetHeadless(options.headless);
  engine::Application::SetTargetFrameRate(60);
  const std::string folder = platform::PersistentDataFolder();
  engine::Application::SetPersistentDataPath(folder);
  platform::Settings::SetCurrent(platform::Settings::Load(DefaultSettingsPath(), folder + "settings.json"));
  platform::SqlitePreferences preferences(folder + "preferences.db");
  platform::Preferences::SetCurrent(&preferences);

  engine::World world;
  scenes::RegisterAll(world);
  world.scenes().LoadSceneNow(scenes::kStart);
  engine::Debug::Log("Wallguard started headless in scene {}", world.scenes().activeName());

  using Clock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::microseconds(1'000'000 / 60);
  auto last = Clock::now();
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (g_stop || engine::Application::quitRequested()) break;
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    world.Frame(dt);
    std::this_thread::sleep_until(now + frameLength);
  }
  if (!engine::Application::quitRequested()) world.Quit();
  preferences.Flush();
  platform::Preferences::SetCurrent(nullptr);
  return 0;
}
