#pragma once
// This device's player object in a networked battle.
#include "engine/Component.h"

/// This device's player object in a networked battle; its messages join here.
class NetworkPlayer : public engine::Component {};
