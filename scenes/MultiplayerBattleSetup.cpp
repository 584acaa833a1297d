#include "scenes/MultiplayerBattleSetup.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/NetworkManager.h"

namespace scenes {

void BuildMultiplayerBattle(engine::World&, platform::NetworkManager&) {
  engine::Debug::LogError("Multiplayer: the networked battlefield is not built");
}

}  // namespace scenes
