/*
 * Picks a base folder from the environment and creates the game's folder under it, with any
 * missing parents.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string PersistentDataFolder() {
  std::filesystem::path base;
  // An empty variable counts as unset; without either one, the working directory is the base.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = ".";
  }
  std::filesystem::path folder = base / "Pelmar" / "Wallguard";
  std::filesystem::create_directories(folder);
  return folder.string() + "/";
}

}  // namespace platform
