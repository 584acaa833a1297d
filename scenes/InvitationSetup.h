#pragma once
// The invitation popup of a friend challenge, built once and kept across scene loads.
namespace engine {
class World;
}
class MultiPlayerManagerUI;

namespace scenes {

/// Builds the hidden invitation popup over every other screen; a later call's copy destroys
/// itself and the first one stays. Returns the new popup's component.
MultiPlayerManagerUI* BuildInvitation(engine::World& world);

}  // namespace scenes
