#pragma once
// The prompt that a spend the wallet cannot pay opens.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// Says which currency is missing; its one button takes the player to that currency's shop tab.
/// Must be active when its scene starts: it takes its place on first activation.
class NotEnough : public engine::Component {
 public:
  /// The currency that was missing.
  enum class type : int { coin = 0, gem = 1 };

  /// The prompt of the current scene: set on first activation, cleared when it goes.
  static inline NotEnough* Instance = nullptr;

  engine::Handle<engine::ui::Text> text;        // the message
  engine::Handle<engine::GameObject> panel;     // the prompt panel: a failed spend shows it, the button hides it
  engine::Handle<engine::ui::Button> button;    // go to the shop
  type type1 = type::coin;                      // the currency that was missing, for the button

  /// Shows the prompt for currency `t`: "NOT ENOUGH" in the chosen language, a blank and the
  /// English currency word.
  void SetPanel(type t);
  /// "COINS" for coin, "GEMS" for any other value.
  static std::string GetTxt(type t);
  /// The button: opens the shop on the missing currency's tab and hides the prompt.
  void Activate();

  /// Takes the place of the prompt and listens to the button.
  void Start() override;
};
