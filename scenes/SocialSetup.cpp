#include "scenes/SocialSetup.h"

#include "engine/World.h"
#include "social/AuthManager.h"
#include "social/CacheManeger.h"
#include "social/ProfanityFilter.h"
#include "social/PushMessaging.h"
#include "social/SocialServices.h"
#include "social/StartupSignIn.h"

namespace scenes {

void BuildSocial(engine::World& world) {
  // The start scene loads again on every way back from the map: the run keeps its first clients.
  if (!SocialServices::Auth()) SocialServices::ConnectFromSettings();
  world.CreateObject("AuthManager")->AddComponent<AuthManager>();
  world.CreateObject("CacheManeger")->AddComponent<CacheManeger>();
  world.CreateObject("StartupSignIn")->AddComponent<StartupSignIn>();
  auto* filter = world.CreateObject("ProfanityFilter")->AddComponent<ProfanityFilter>();
  filter->textAsset = ProfanityFilter::ReadWordList(ProfanityFilter::wordListFile).value_or("");
  // Kept for the run, so that a challenge reaches the player in every scene.
  world.CreateObject("PushMessaging")->AddComponent<PushMessaging>();
}

}  // namespace scenes
