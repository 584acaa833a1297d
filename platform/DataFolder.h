#pragma once
// Where the player's files live.
#include <string>

namespace platform {

/// The per-user folder of the game's files, ending with "/", created when missing:
/// $XDG_DATA_HOME (or ~/.local/share) followed by "Pelmar/Wallguard/".
std::string PersistentDataFolder();

}  // namespace platform
