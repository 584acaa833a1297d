// The whole game, headless, as a process of its own that a test plays through its controls: the
// game's start-up without a window, its own data folder, a fixed frame time and no waiting
// between frames, played by a line script on standard input (see PeerScript.h), its answers on
// standard output and the debug log on standard error (or in a file).
//
//   game_peer --data FOLDER [--setting KEY=VALUE]... [--seed N] [--log FILE]
//
// FOLDER is the player's data folder ($XDG_DATA_HOME); each --setting lays a value over the
// game's settings (servicesUrl, tlsCaFile, notificationRelayPort, ...): digits are a number.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameServices.h"
#include "art/Art.h"
#include "core/Helper.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "platform/DataFolder.h"
#include "platform/DesktopNotifications.h"
#include "platform/FileAnalyticsLogger.h"
#include "platform/HeadlessAudio.h"
#include "platform/InGameAdService.h"
#include "platform/Localization.h"
#include "platform/Preferences.h"
#include "platform/PreferencesOpenError.h"
#include "platform/Settings.h"
#include "platform/SqlitePreferences.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"
#include "support/PeerScript.h"

namespace {

struct Options {
  std::string data;                                    // the player's data folder
  std::vector<std::pair<std::string, std::string>> settings;  // laid over the game's settings
  unsigned seed = 1;                                   // the random source's start
  std::string log;                                     // the debug log's file; empty: standard error
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], value = argv[i + 1];
    if (a == "--data") {
      o.data = value;
    } else if (a == "--setting" && value.find('=') != std::string::npos) {
      o.settings.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
    } else if (a == "--seed") {
      o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    } else if (a == "--log") {
      o.log = value;
    } else {
      return std::nullopt;
    }
  }
  if (o.data.empty() || argc % 2 == 0) return std::nullopt;
  return o;
}

nlohmann::json SettingValue(const std::string& text) {
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return std::stol(text);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: game_peer --data FOLDER [--setting KEY=VALUE]... [--seed N] [--log FILE]\n");
    return 2;
  }
  if (!options->log.empty()) {
    if (!std::freopen(options->log.c_str(), "w", stderr)) return 2;
    std::setvbuf(stderr, nullptr, _IOLBF, 0);  // a line at a time, so that a test reads the log as it grows
  }
  ::setenv("XDG_DATA_HOME", options->data.c_str(), 1);

  engine::Application::SetHeadless(true);
  engine::Application::SetTargetFrameRate(60);
  const std::string folder = platform::PersistentDataFolder();
  engine::Application::SetPersistentDataPath(folder);
  platform::Settings loaded = platform::Settings::Load(WG_SOURCE_SETTINGS, folder + "settings.json");
  nlohmann::json values = loaded.values();
  for (const auto& [key, value] : options->settings) values[key] = SettingValue(value);
  platform::Settings::SetCurrent(platform::Settings(values));
  try {
    Helper::key();
  } catch (const platform::SettingsError& e) {
    std::fprintf(stderr, "game_peer: %s\n", e.what());
    return 1;
  }
  std::optional<platform::SqlitePreferences> preferences;
  try {
    preferences.emplace(folder + "preferences.db");
  } catch (const platform::PreferencesOpenError& e) {
    std::fprintf(stderr, "game_peer: %s\n", e.what());
    return 1;
  }
  platform::Preferences::SetCurrent(&*preferences);
  GameServices services;
  services.Start(folder);
  platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  platform::FileAnalyticsLogger analytics(folder + "analytics.log");
  platform::AnalyticsLogger::SetCurrent(&analytics);
  platform::DesktopNotifications notifications(platform::DesktopNotifications::Delivery::Log);
  platform::LocalNotifications::SetCurrent(&notifications);
  platform::InGameAdService ads;
  platform::AdService::SetCurrent(&ads);
  platform::HeadlessAudioOutput audio;
  platform::AudioOutput::SetCurrent(&audio);

  art::GenerateAll();
  {
    wgtest::Harness h(1.0f / 60.0f, options->seed);
    engine::LogCapture::SetConsoleEcho(true);
    scenes::RegisterAll(h.world());
    h.world().scenes().LoadSceneNow(scenes::kStart);
    wgtest::PeerScript script(h, std::cout);
    std::cout << "ok started in scene " << h.world().scenes().activeIndex() << std::endl;
    std::string line;
    bool quit = false;
    while (!quit && std::getline(std::cin, line)) quit = !script.Run(line);
    if (!quit) h.Quit();
  }
  preferences->Flush();
  platform::Preferences::SetCurrent(nullptr);
  platform::LocalNotifications::SetCurrent(nullptr);
  platform::AnalyticsLogger::SetCurrent(nullptr);
  platform::AudioOutput::SetCurrent(nullptr);
  platform::AdService::SetCurrent(nullptr);
  return 0;
}
