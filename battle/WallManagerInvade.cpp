/*
 * Lays out the invaded city's wall when it starts, using WallManager's segment tiers; without a
 * health object the sprites still change and an error is logged.
 */
#include "battle/WallManagerInvade.h"

#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/WallManager.h"
#include "engine/Log.h"

void WallManagerInvade::init(int l) {
  level = l;
  WallManager::ShowSegments(gameObject(), wallImages, l);
  if (Health* h = health.get())
    h->ChangeMaxHealth(static_cast<float>(MaxHealth(l)));
  else
    engine::Debug::LogError("WallManagerInvade: {} has no health to set", gameObject().name());
}

void WallManagerInvade::Start() { init(GameManager::links().invadeLevel()); }
