#include "scenes/SocialSetup.h"

#include "engine/World.h"
#include "social/AuthManager.h"
#include "social/CacheManeger.h"
#include "social/SocialServices.h"
#include "social/StartupSignIn.h"

namespace scenes {

void BuildSocial(engine::World& world) {
  // The start scene loads again on every way back from the map: the run keeps its first clients.
  if (!SocialServices::Auth()) SocialServices::ConnectFromSettings();
  world.CreateObject("AuthManager")->AddComponent<AuthManager>();
  world.CreateObject("CacheManeger")->AddComponent<CacheManeger>();
  world.CreateObject("StartupSignIn")->AddComponent<StartupSignIn>();
}

}  // namespace scenes
