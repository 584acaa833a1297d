#pragma once
// The picture of one kind of login reward (coins, gems, abilities, or gems and abilities).
#include <string>

#include "rewards/DailyReward.h"

/// Which picture the login reward's day buttons and claim rows show for a kind of reward.
struct RewardImage {
  DailyReward::rewardType rewardType = DailyReward::rewardType::coin;  // the kind of reward
  std::string texture;                                                 // its sprite
};
