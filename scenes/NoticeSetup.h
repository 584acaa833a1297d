#pragma once
// The start-up notices on the first screen.
namespace engine {
class World;
class GameObject;
}

namespace scenes {

/// Builds, when the services left start-up notices for the player, a panel over the menu that
/// shows each of them (translated) with a close button, and takes them. Returns the panel's
/// canvas ("StartupNotice"), or nullptr when there was nothing to tell.
engine::GameObject* BuildStartupNotices(engine::World& world);

}  // namespace scenes
