#include "scenes/Scenes.h"

#include "core/SaveSerial.h"
#include "core/WorldTime.h"
#include "engine/World.h"
#include "scenes/StartScene.h"

namespace scenes {

namespace {

// The long-lived managers stand first in the start scene, the progress store before all,
// since the others read it when they are created.
void BuildStart(engine::World& world) {
  world.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
  world.CreateObject("WorldTime")->AddComponent<WorldTime>();
  BuildStartScene(world);
}

}  // namespace

void RegisterAll(engine::World& world) {
  auto& sm = world.scenes();
  sm.Register(kStart, "Start", BuildStart);
  sm.Register(kWorldMap, "WorldMap", [](engine::World&) {});
  sm.Register(kInvade, "Invade", [](engine::World&) {});
  sm.Register(kMultiplayer, "Multiplayer", [](engine::World&) {});
}

}  // namespace scenes
