/*
 * Reads the player id from the shared services connection, turning a missing connection or an
 * empty id into an exception.
 */
#include "social/CurrentPlayer.h"

#include <stdexcept>

#include "platform/ServicesAuth.h"
#include "social/SocialServices.h"

std::string CurrentPlayerId() {
  auto auth = SocialServices::Auth();
  if (!auth) throw std::runtime_error("the game has no connection to its online services");
  std::string id = auth->PlayerId();
  if (id.empty()) throw std::runtime_error("the player is not signed in to the game services");
  return id;
}
