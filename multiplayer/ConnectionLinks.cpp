/*
 * Gives every link a starting function that logs an error when called, until the scene's own is
 * assigned.
 */
#include "multiplayer/ConnectionLinks.h"

#include <stdexcept>

#include "engine/SceneLocal.h"

namespace {

engine::Task<> UnlinkedSignIn() {
  engine::Debug::LogError("ConnectionLinks::links().signIn (the game services' sign-in) is not linked in this scene");
  throw std::runtime_error("no sign-in is linked");
  // Never reached, but it makes this function a coroutine; without it the throw would leave the
  // call itself.
  co_return;
}

}  // namespace

ConnectionLinks::ConnectionLinks()
    : services(engine::UnsetLink<std::shared_ptr<platform::ServicesAuth>()>(
          "ConnectionLinks::links().services (the game services)")),
      signIn(UnlinkedSignIn) {}

ConnectionLinks& ConnectionLinks::links() { return engine::SceneLocal<ConnectionLinks>(); }
