#pragma once
// The mark of the reward menu's countdown line; it has no behaviour of its own.
#include "engine/Component.h"

/// Marks the object of the reward menu's countdown line.
class RewardTime : public engine::Component {};
