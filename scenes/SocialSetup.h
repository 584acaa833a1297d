#pragma once
// The start scene's sign-in to the online services and the profile cache.
namespace engine {
class World;
}

namespace scenes {

/// Connects the game to its services server (once a run, from the settings), and creates the
/// long-lived AuthManager (the backend sign-in) and CacheManeger, and the sign-in to the game
/// services that runs at start-up.
void BuildSocial(engine::World& world);

}  // namespace scenes
