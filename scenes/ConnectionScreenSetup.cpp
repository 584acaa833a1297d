#include "scenes/ConnectionScreenSetup.h"

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/NetworkManager.h"

namespace scenes {

engine::GameObject* BuildConnectionScreen(engine::World& w, platform::NetworkManager&) {
  engine::Debug::LogError("Multiplayer: the connection screen is not built");
  return engine::ui::CreateWidget(w, "Friends", nullptr);
}

}  // namespace scenes
