/*
 * Settles which server the game talks to by rewriting the current settings. Start copies them,
 * fills in a server it hosts itself when they name none, and makes the copy current. Service
 * addresses must therefore be read after Start, while Stop and the destructor end the hosted
 * server.
 */
#include "GameServices.h"

#include <filesystem>

#include "engine/Log.h"
#include "platform/Settings.h"
#include "server/ServicesServer.h"

namespace {

// Earlier versions shipped this public address as the time service; the game's own server
// answers in its place, so that the clock works without the internet.
constexpr const char* kFormerTimeService = "https://worldtimeapi.org";

}  // namespace

GameServices::GameServices() = default;

GameServices::~GameServices() { Stop(); }

void GameServices::Start(const std::string& playerFolder) {
  nlohmann::json values = platform::Settings::Current().values();
  std::string servicesUrl = platform::Settings::Current().GetString("servicesUrl", "");
  if (servicesUrl.empty()) {
    services::ServerOptions options;
    options.dataFolder = (std::filesystem::path(playerFolder) / "services").string();
    options.bindAddress = "127.0.0.1";
    options.port = 0;
    // Held locally until it runs, so a failed start drops it and leaves embedded_ and the settings
    // unchanged.
    auto server = std::make_unique<services::ServicesServer>(options);
    try {
      server->Start();
    } catch (const std::exception& e) {
      engine::Debug::LogError("The game's own services server did not start: {}; the clock stays the machine's", e.what());
      return;
    }
    // Port 0 lets the system choose, so the address is read only after the start.
    servicesUrl = server->url();
    values["servicesUrl"] = servicesUrl;
    values["tlsCaFile"] = server->certificatePath();
    embedded_ = std::move(server);
    engine::Debug::Log("Services: the game's own server at {}", servicesUrl);
  }
  std::string timeUrl = platform::Settings::Current().GetString("timeServiceUrl", "");
  if (timeUrl.empty() || timeUrl == kFormerTimeService) values["timeServiceUrl"] = servicesUrl;
  platform::Settings::SetCurrent(platform::Settings(values));
}

// A repeated call, such as the destructor's, finds embedded_ empty and does nothing.
void GameServices::Stop() {
  if (embedded_) embedded_->Stop();
  embedded_.reset();
}
