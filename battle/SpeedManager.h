#pragma once
// The game speed chosen on the battle screen.
#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// The game speed switch of the battle screen: X1 or X2. The speed is kept while the game runs,
/// across scenes: a switch that starts applies it, and the battle controller restores it after a
/// pause.
class SpeedManager : public engine::Component {
 public:
  static inline int speed = 1;  // the game speed, 1 or 2: the time scale outside pauses

  engine::Handle<engine::ui::Text> text;      // "X1" or "X2"
  engine::Handle<engine::ui::Button> button;  // switches the speed

  /// 2 after 1, else 1; the time scale follows and the label is redrawn.
  void ChangeSpeed();
  /// The game speed.
  static int GetSpeed() { return speed; }

  /// Applies the kept speed (a speed chosen in one scene holds in the next), draws the label and
  /// binds the button.
  void Start() override;

 private:
  void Draw();
};
