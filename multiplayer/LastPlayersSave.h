#pragma once
// A marker of scene 3: the recent opponents live in the save record, this component keeps nothing.
#include "engine/Component.h"

/// Does nothing when created, started or updated.
class LastPlayersSave : public engine::Component {};
