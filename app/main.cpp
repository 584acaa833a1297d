// Wallguard: settings, command line and the main loop.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "GameServices.h"
#include "art/Art.h"
#include "core/Helper.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DataFolder.h"
#include "platform/Localization.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileAnalyticsLogger.h"
#include "platform/HeadlessAudio.h"
#include "platform/InGameAdService.h"
#include "platform/Preferences.h"
#include "platform/PreferencesOpenError.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"
#include "scenes/Scenes.h"
#include "social/ProfanityFilter.h"
#include "sdl/MixerAudio.h"
#include "sdl/Presenter.h"
#include "sdl/SdlClipboard.h"
#include "sdl/SdlWebLinks.h"

namespace {

std::atomic<bool> g_stop{false};  // set by SIGINT / SIGTERM

void OnSignal(int) { g_stop = true; }

struct Options {
  bool headless = false;    // no window and no sound
  bool fullscreen = false;  // full screen instead of a window
  std::string screenshot;   // render offscreen and write this PNG after the last frame
  long frames = -1;         // stop after this many frames (-1: run until stopped)
};

constexpr const char* kUsage =
    "usage: wallguard [--headless] [--windowed | --fullscreen] [--frames N] [--screenshot FILE]\n"
    "  --headless         run the game with no window and no sound\n"
    "  --windowed         play in a window (the default)\n"
    "  --fullscreen       play full screen\n"
    "  --frames N         stop after N frames\n"
    "  --screenshot FILE  render offscreen (no display needed), write the last frame as a PNG\n"
    "                     (after --frames N frames, 60 by default)\n";

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--windowed") {
      o.fullscreen = false;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--frames" && i + 1 < argc) {
      o.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (a == "--screenshot" && i + 1 < argc) {
      o.screenshot = argv[++i];
    } else if (a == "--help") {
      std::printf("%s", kUsage);
      std::exit(0);
    } else {
      std::fprintf(stderr, "wallguard: unknown option %s\n%s", a.c_str(), kUsage);
      std::exit(2);
    }
  }
  if (!o.screenshot.empty() && o.frames < 1) o.frames = 60;
  return o;
}

// A data path of the game: next to the program, else in the source tree it was built from.
std::string GameDataPath(const char* relative, const char* sourcePath) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / relative;
    if (std::filesystem::exists(beside)) return beside.string();
  }
  return sourcePath;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const bool screenshot = !options.screenshot.empty();

  std::unique_ptr<platform::sdl::Presenter> presenter;
  if (!options.headless) {
    platform::sdl::PresenterOptions po;
    po.offscreen = screenshot;
    po.fullscreen = options.fullscreen;
    po.sound = !screenshot;
    std::string error;
    presenter = platform::sdl::Presenter::Create(po, &error);
    if (!presenter) {
      std::fprintf(stderr, "wallguard: %s Run with --headless to play without a window.\n", error.c_str());
      return 1;
    }
  }

  engine::Application::SetHeadless(options.headless);
  engine::Application::SetTargetFrameRate(60);
  const std::string folder = platform::PersistentDataFolder();
  engine::Application::SetPersistentDataPath(folder);
  platform::Settings::SetCurrent(
      platform::Settings::Load(GameDataPath("settings/default.json", WG_SOURCE_SETTINGS), folder + "settings.json"));
  try {
    Helper::key();
  } catch (const platform::SettingsError& e) {
    std::fprintf(stderr, "wallguard: %s; mend it in %ssettings.json (the stored progress is left as it is).\n",
                 e.what(), folder.c_str());
    return 1;
  }
  std::optional<platform::SqlitePreferences> preferences;
  try {
    preferences.emplace(folder + "preferences.db");
  } catch (const platform::PreferencesOpenError& e) {
    std::fprintf(stderr, "wallguard: %s\n", e.what());
    return 1;
  }
  platform::Preferences::SetCurrent(&*preferences);
  // The online services (and the clock's time service): the settings' server or the game's own,
  // started once this copy holds the data folder.
  GameServices services;
  services.Start(folder);
  platform::Localization::SetCurrent(platform::Localization::Load(GameDataPath("locales", WG_SOURCE_LOCALES)));
  ProfanityFilter::wordListFile = GameDataPath("data/prohibited_words.txt", ProfanityFilter::wordListFile.c_str());
  platform::FileAnalyticsLogger analytics(folder + "analytics.log");
  platform::AnalyticsLogger::SetCurrent(&analytics);
  // A headless run keeps its reminders in the debug log instead of the desktop's notifications.
  platform::DesktopNotifications notifications(options.headless ? platform::DesktopNotifications::Delivery::Log
                                                                : platform::DesktopNotifications::Delivery::Auto);
  platform::LocalNotifications::SetCurrent(&notifications);
  // Links open in the system's browser, except in a headless run, which only logs them.
  platform::sdl::SdlWebLinks browser;
  if (!options.headless) platform::WebLinks::SetCurrent(&browser);
  // Copied text goes to the system's clipboard, except in a headless run, which only logs it.
  platform::sdl::SdlClipboard clipboard;
  if (!options.headless) platform::Clipboard::SetCurrent(&clipboard);
  // Rewarded videos are the game's own cards, played on the scene's video panel.
  platform::InGameAdService ads;
  platform::AdService::SetCurrent(&ads);

  // The sounds go to the device when the window opened one, else only into the books.
  std::unique_ptr<platform::AudioOutput> audio;
  if (presenter && platform::sdl::SoundDevice::isOpen())
    audio = std::make_unique<platform::sdl::MixerAudioOutput>();
  else
    audio = std::make_unique<platform::HeadlessAudioOutput>();
  platform::AudioOutput::SetCurrent(audio.get());

  // Every run plays differently: the random source starts from the clock, once.
  engine::Debug::Log("Random seed {}", engine::Random::InitStateFromClock());
  art::GenerateAll();
  engine::World world;
  scenes::RegisterAll(world);
  world.scenes().LoadSceneNow(scenes::kStart);
  engine::Debug::Log("Wallguard started {} in scene {}", options.headless ? "headless" : "with a window",
                     world.scenes().activeName());

  using Clock = std::chrono::steady_clock;
  const auto frameLength = std::chrono::microseconds(1'000'000 / 60);
  auto last = Clock::now();
  for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (g_stop || engine::Application::quitRequested()) break;
    auto now = Clock::now();
    // A screenshot run steps fixed frames as fast as it can: the picture does not depend on speed.
    float dt = screenshot ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    last = now;
    if (presenter && !presenter->PollEvents(world)) break;
    world.Frame(dt);
    if (presenter) {
      presenter->Render(world);
      bool lastFrame = options.frames >= 0 && frame + 1 == options.frames;
      if (screenshot && lastFrame && !presenter->SaveScreenshot(options.screenshot)) return 1;
      presenter->Present();
    }
    if (!screenshot) std::this_thread::sleep_until(now + frameLength);
  }
  world.Quit();  // the quit path, once: a window close or ExitGame may have run it already
  preferences->Flush();
  platform::Preferences::SetCurrent(nullptr);
  platform::LocalNotifications::SetCurrent(nullptr);
  platform::AnalyticsLogger::SetCurrent(nullptr);
  platform::AudioOutput::SetCurrent(nullptr);
  platform::WebLinks::SetCurrent(nullptr);
  platform::Clipboard::SetCurrent(nullptr);
  platform::AdService::SetCurrent(nullptr);
  return 0;
}
