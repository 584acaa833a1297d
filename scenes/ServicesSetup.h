#pragma once
// The start scene's notification console and games-service stub.
namespace engine {
class World;
}

namespace scenes {

/// Creates the long-lived NotificationConsole and the start scene's PlayGameService. Needs the
/// game's preferences store; call it after the progress store is created.
void BuildServices(engine::World& world);

}  // namespace scenes
