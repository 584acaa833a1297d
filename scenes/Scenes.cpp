/*
 * Names the function that builds each scene and, for the start scene, fixes the order in which its
 * objects are created. RegisterAll only hands the builders to the scene manager, each under its
 * SceneIndex value. When BuildStart runs, it creates the shared managers before most of the start
 * scene's own objects, so that these find them in place.
 */
#include "scenes/Scenes.h"

#include "core/SaveSerial.h"
#include "core/WorldTime.h"
#include "engine/World.h"
#include "scenes/AdsSetup.h"
#include "scenes/AudioSetup.h"
#include "scenes/BankSetup.h"
#include "scenes/InvadeScene.h"
#include "scenes/InvitationSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/MissionsSetup.h"
#include "scenes/MultiplayerScene.h"
#include "scenes/RewardMenuSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/ServicesSetup.h"
#include "scenes/SocialSetup.h"
#include "scenes/StartScene.h"
#include "scenes/WorldMapScene.h"

namespace scenes {

namespace {

// The long-lived managers stand first in the start scene, the progress store before all,
// since the others read it when they are created.
void BuildStart(engine::World& world) {
  world.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
  BuildAudio(world);
  BuildLocale(world);
  world.CreateObject("WorldTime")->AddComponent<WorldTime>();
  BuildDailyMissions(world);
  // Needs both SaveSerial and WorldTime above, so it must not move before either.
  BuildDailyReward(world);
  BuildBankManager(world);
  BuildSceneController(world);
  BuildServices(world);
  BuildSocial(world);
  BuildAdsManager(world);
  BuildStartScene(world);
  BuildInvitation(world);
}

}  // namespace

void RegisterAll(engine::World& world) {
  auto& sm = world.scenes();
  sm.Register(kStart, "Start", BuildStart);
  sm.Register(kWorldMap, "WorldMap", BuildWorldMapScene);
  sm.Register(kInvade, "Invade", BuildInvadeScene);
  sm.Register(kMultiplayer, "Multiplayer", BuildMultiplayerScene);
}

}  // namespace scenes
