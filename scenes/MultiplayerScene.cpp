/*
 * Assembles the networked battle scene: the network manager comes first because the battlefield
 * and connection screen both take it, and the friends screen is added only when
 * BuildConnectionScreen returns an object.
 */
#include "scenes/MultiplayerScene.h"

#include "engine/World.h"
#include "platform/NetworkManager.h"
#include "scenes/ConnectionScreenSetup.h"
#include "scenes/FriendsScreenSetup.h"
#include "scenes/MultiplayerBattleSetup.h"

namespace scenes {

void BuildMultiplayerScene(engine::World& w) {
  auto* net = w.CreateObject("NetworkManager")->AddComponent<platform::NetworkManager>();
  BuildMultiplayerBattle(w, *net);
  if (engine::GameObject* friends = BuildConnectionScreen(w, *net)) BuildFriendsScreen(w, *friends);
}

}  // namespace scenes
