#pragma once
// The invitation popup of a friend challenge; one for the whole run, above every screen.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

/// Shows who challenged the player; accepting loads scene 3, which joins the challenger.
class MultiPlayerManagerUI : public engine::Component {
 public:
  /// The one live popup component.
  static inline MultiPlayerManagerUI* Instance = nullptr;
  engine::Handle<engine::ui::Button> acceptBtn;   // accepts the invitation
  engine::Handle<engine::GameObject> panel;       // the popup itself
  engine::Handle<engine::ui::Text> oppenentName;  // the invitation's text
  std::string joinCode;                           // the code of the invitation on screen

  /// Shows the invitation of `name` to the room `code`, replacing one on screen.
  void EnableUI(std::string code, std::string name);
  /// Hides the popup, hands its code to Relay and loads scene 3 at once.
  void Accept();

  void Awake() override;
  void Start() override;
};
