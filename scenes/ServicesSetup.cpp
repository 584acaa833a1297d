/*
 * Creates the two services, each on an object of its own, and hands no pointer back to the caller.
 */
#include "scenes/ServicesSetup.h"

#include "core/NotificationConsole.h"
#include "core/PlayGameService.h"
#include "engine/World.h"

namespace scenes {

void BuildServices(engine::World& world) {
  world.CreateObject("NotificationConsole")->AddComponent<NotificationConsole>();
  world.CreateObject("PlayGameService")->AddComponent<PlayGameService>();
}

}  // namespace scenes
