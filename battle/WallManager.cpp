#include "battle/WallManager.h"

#include "battle/Health.h"

bool WallManager::isDamageWall() const {
  if (const Health* h = wall.get()) return h->IsDamage();
  return damaged;
}

void WallManager::setWallFullHealth() {
  damaged = false;
  if (Health* h = wall.get()) h->ChangeMaxHealth(h->MaxHealthAmount);
}
