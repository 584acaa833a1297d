#pragma once
// The guide of the start scene: the start prompt, then one battle, the first upgrades and the
// way to the world map, one step at a time over the real controls.
#include <array>

#include "economy/TutorialData.h"
#include "economy/TutorialGuide.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class CharacterSpwnBtn;
class UpdateButton;
class UpdateCharacterButton;

/// The start scene's guide. Its progress is the integer preference "Tutorial": absent for a
/// player who never chose (the prompt offers start and skip), 0, 3, 4, 7 or 10 to resume at that
/// step, 15 or more once the guide is done or skipped (the guide then removes itself). Each step
/// shows its arrow, text and button over one control; the button's tap does what the control does
/// and moves on, also when the purchase it makes cannot be paid.
class Tutorial : public TutorialGuide {
 public:
  /// The steps of both guides: 0 to 10 here, 11 to 14 on the world map.
  enum class State : int {
    battle = 0,
    spawn = 1,
    mp = 2,
    upgradewall = 3,
    upgradetroop = 4,
    upgradetroop2 = 5,
    closeupgrade = 6,
    upgradeSkill = 7,
    upgradeSkill2 = 8,
    closeSkill = 9,
    map = 10,
    citySelect = 11,
    troopAdd = 12,
    StartInvade = 13,
    CityUpgrade = 14,
  };
  /// The preference that keeps the progress.
  static constexpr const char* kPrefKey = "Tutorial";
  /// The stored value of a guide that is done or skipped; anything above 14 ends both guides.
  static constexpr int kDone = 15;
  /// The steps of the start scene.
  static constexpr int kSteps = 11;

  engine::Handle<engine::GameObject> stTutorial;   // the start prompt with its two buttons
  engine::Handle<engine::GameObject> tutorial;     // the overlay's visible root
  engine::Handle<engine::GameObject> unitUpdate;   // the unit upgrade panel
  engine::Handle<engine::GameObject> skillUpdate;  // the skill panel
  engine::Handle<UpdateButton> wallUpdate;         // the wall card of the building upgrades
  engine::Handle<engine::GameObject> wallPanel;    // the building upgrades panel that holds it
  engine::Handle<UpdateCharacterButton> characterButton;  // the unit card of step 5
  std::array<TutorialData, kSteps> tutorialData;   // the layout of steps 0 to 10
  engine::Handle<::CharacterSpwnBtn> CharacterSpwnBtn;  // the deploy button of step 1
  State curState = State::battle;                  // the step shown

  /// The prompt's start button: logs "start_tutorial", stores 0 and shows step 0.
  void StratTutorial();
  /// The prompt's skip button: logs "skip_tutorial", stores 15 and removes the guide.
  void SkipTutorial();

  /// The stored progress: `fallback` when there is none (or no preferences).
  static int Stored(int fallback);
  /// Stores `value` as the progress.
  static void Store(int value);

  /// Binds the button, then the prompt, the resumed step or nothing, by the stored progress.
  void Start() override;

 protected:
  void Active() override;
  void Advance() override;
  void Show() override;

 private:
  /// Shows data [step] with the guide, the text panel shown or not.
  void ShowStep(bool withText = true);
  /// Steps 1 and 2: the guide hidden until the mana reaches `mana`, then the game paused and the step shown.
  engine::Routine PauseAtMana(float mana);
  /// The start prompt shows while the menu does (not during a battle started without the guide).
  engine::Routine PromptWithMenu();
  /// Step 3: the guide hidden until the menu shows again, then the step shown over the opened upgrades.
  engine::Routine WaitForMenu();

  engine::RoutineHandle waiting_;  // the wait of the step shown, while it runs
};
