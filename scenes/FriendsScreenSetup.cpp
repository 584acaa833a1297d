#include "scenes/FriendsScreenSetup.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace scenes {

void BuildFriendsScreen(engine::World&, engine::GameObject&) {
  engine::Debug::LogError("Multiplayer: the friends screen is not built");
}

}  // namespace scenes
