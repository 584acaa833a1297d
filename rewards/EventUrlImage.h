#pragma once
// A link mission's set-up: which mission it is, the page it opens and its button's picture.
#include <string>

#include "rewards/DailyEventManager.h"

/// The link and the picture of one link mission (the missions that count a visit of a page).
struct EventUrlImage {
  DailyEventManager::DailyEvent rewardType = DailyEventManager::DailyEvent::visitYoutube;  // the mission
  std::string url;      // the page the mission's row opens (from the game's settings)
  std::string texture;  // sprite shown on the row's link button
};
