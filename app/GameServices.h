#pragma once
// Where the game finds its online services: a server named in the settings, or its own.
#include <memory>
#include <string>

namespace services {
class ServicesServer;
}

/// The game's services server. With the setting "servicesUrl" empty the game serves itself: a
/// server inside this process on loopback, on a free port, with its data in the player's
/// folder. Either way the time service ("timeServiceUrl" when it is empty) goes to it.
class GameServices {
 public:
  GameServices();
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

  /// Reads the current settings, starts the embedded server if needed and sets the settings
  /// that point at it ("servicesUrl", "tlsCaFile", "timeServiceUrl"). A server that cannot
  /// start is logged as an error; the game then runs on the machine's clock.
  void Start(const std::string& playerFolder);
  /// Stops the embedded server, if one runs.
  void Stop();

 private:
  std::unique_ptr<services::ServicesServer> embedded_;
};
