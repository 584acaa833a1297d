#pragma once
// A deploy button of the battle screen: one unit of its kind for battle mana, then a cooldown.
#include "battle/PixelCharacter.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class SaveSerial;

/// Deploys one player-side unit of `characterType` at the kind's stored level for `Price` mana.
/// It shows its price as "<Price> MP", is pressable only while no cooldown runs and the mana
/// covers the price, and after each deployment waits `waitTimeInit` seconds of game time, less
/// 4 thousandths per level of the `UnitCoolDown` skill, with a fill running down from 1 to 0.
/// The button shows only while the kind is available to the player, asked again whenever the
/// stored wave changes.
class CharacterSpwnBtn : public engine::Component {
 public:
  using CharacterType = Pelmar::FigureRig::PixelCharacter::CharacterType;

  engine::Handle<engine::ui::Button> button;   // the pressable control
  engine::Handle<engine::ui::Text> costText;   // shows the price
  engine::Handle<engine::ui::Image> waitImage;  // cooldown overlay: fill 1 at a cooldown's start, down to 0
  float waitTimeInit = 0;                      // the kind's base cooldown, seconds
  int Price = 0;                               // mana price of one unit
  CharacterType characterType = CharacterType::Sword;  // the kind deployed
  bool isUnlock = false;                       // the kind is available to the player
  float waitTime = 0;                          // cooldown left, seconds
  float waitTimeWithSkill = 0;                 // length of the current cooldown, seconds

  /// The press: when the kind is available and the mana covers the price, pays it, deploys one
  /// unit (through the host in a networked battle) and starts the cooldown. A direct call during
  /// a cooldown deploys and restarts it; without the mana nothing happens.
  void BtnClick();
  /// Asks the progress store whether the kind is available; shows or hides the button's object.
  void CheckUnlock();
  /// Handler of a change of the stored wave: asks availability again.
  void init(engine::Object* sender);
  /// Not pressable, no fill, no cooldown.
  void SetInitState();
  /// Pressable exactly when the mana covers the price.
  void checkAvailable();
  /// Runs the cooldown down by the frame's game time and draws its fill; once it is over, follows
  /// the mana.
  void waitImageUpdate();
  /// The cooldown after one deployment: `waitTimeInit` less 4 thousandths per level of the
  /// `UnitCoolDown` skill at `skillLevel`.
  static float CoolDown(float waitTimeInit, int skillLevel);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine WaitForStore();
  void Subscribe(SaveSerial& store);

  bool awake_ = false;                        // first activation done
};
