/*
 * Shows a friend's invitation and, once accepted, carries its room code into the multiplayer
 * scene. EnableUI keeps the code until Accept passes it to Relay; Start connects the button to
 * Accept.
 */
#include "multiplayer/MultiPlayerManagerUI.h"

#include "core/LanguageManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/SceneManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "multiplayer/Relay.h"

namespace {

constexpr int kMultiplayerScene = 3;  // the build index of the multiplayer scene
constexpr const char* kChallenged = " has challenged you to a multiplayer battle.";

// Without a language manager the text is shown as it stands.
std::string Localised(const std::string& text) {
  return LanguageManager::Instance ? LanguageManager::Instance->getText(text) : text;
}

}  // namespace

void MultiPlayerManagerUI::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

void MultiPlayerManagerUI::Start() {
  if (!acceptBtn) {
    engine::Debug::LogError("The invitation popup has no accept button");
    return;
  }
  // The listener holds a handle instead of `this`, so a click after the popup is gone does
  // nothing.
  engine::Handle<MultiPlayerManagerUI> self(this);
  acceptBtn->onClick.AddListener([self] {
    if (self) self->Accept();
  });
}

void MultiPlayerManagerUI::EnableUI(std::string code, std::string name) {
  joinCode = std::move(code);
  if (oppenentName) oppenentName->text = name + Localised(kChallenged);
  else engine::Debug::LogError("The invitation popup has no text");
  if (panel) panel->SetActive(true);
  else engine::Debug::LogError("The invitation popup has no panel");
}

void MultiPlayerManagerUI::Accept() {
  if (panel) panel->SetActive(false);
  // Set before the load, so that the code is in place when the new scene comes to join.
  Relay::joinCode = joinCode;
  world().scenes().LoadScene(kMultiplayerScene);
}
