/*
 * Switches the connection screen between its states by setting objects active or inactive,
 * skipping handles that are empty.
 */
#include "multiplayer/NetworkManagerUI.h"

#include "engine/GameObject.h"
#include "engine/SceneInstance.h"

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void NetworkManagerUI::Awake() { engine::PublishInstance(Instance, this); }

void NetworkManagerUI::init() {
  Show(_buttons, false);
  Show(friends, false);
  Show(connecting, true);
}

void NetworkManagerUI::Connected() {
  Show(_buttons, false);
  Show(friends, false);
  Show(connecting, false);
  Show(connectingScreen, false);
  Show(WaitScreen, true);
}

// connectingScreen and WaitScreen stay as they are, because only Connected changes them and a
// failure comes before it.
void NetworkManagerUI::ConnectionFailed() {
  Show(_buttons, true);
  Show(friends, true);
  Show(connecting, false);
}
