#pragma once
// Who the player is on the game services in this run.
#include <string>

/// The services player id of this run's sign-in; throws std::runtime_error when there is none.
std::string CurrentPlayerId();
