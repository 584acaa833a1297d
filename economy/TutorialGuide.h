#pragma once
// What the start scene's guide and the map's guide share: the arrow, the text panel and the
// transparent button that covers the control to use.
#include "economy/TutorialData.h"
#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

/// The overlay of a guide. A tap on `button` runs the current step's action, moves to the next
/// step and shows it (nextState); the derived guide says what each step does.
class TutorialGuide : public engine::Component {
 public:
  engine::Handle<engine::ui::RectTransform> arrow;  // points at the control to use
  engine::Handle<engine::ui::RectTransform> panel;  // the text panel
  engine::Handle<engine::ui::Text> text;            // the step's text on the panel
  engine::Handle<engine::ui::Button> button;        // transparent, over the control to use

  /// Places the arrow, the button and the panel of a step and shows its text.
  void SetPanel(const TutorialData& data);
  /// Shows or hides the guide: the arrow and the panel, and with them the button, so that a
  /// hidden guide takes no tap.
  void SetPanel(bool shown);
  /// The button's tap: the current step's action, then the next step shown.
  void nextState();

 protected:
  /// Listens to the button's taps (once).
  void BindButton();
  /// Runs the action of the current step.
  virtual void Active() = 0;
  /// Moves the current step on by one.
  virtual void Advance() = 0;
  /// Shows the current step.
  virtual void Show() = 0;

 private:
  bool bound_ = false;  // the button is listened to
};
