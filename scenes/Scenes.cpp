#include "scenes/Scenes.h"

#include "engine/World.h"
#include "scenes/StartScene.h"

namespace scenes {

void RegisterAll(engine::World& world) {
  auto& sm = world.scenes();
  sm.Register(kStart, "Start", BuildStartScene);
  sm.Register(kWorldMap, "WorldMap", [](engine::World&) {});
  sm.Register(kInvade, "Invade", [](engine::World&) {});
  sm.Register(kMultiplayer, "Multiplayer", [](engine::World&) {});
}

}  // namespace scenes
