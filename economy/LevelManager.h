#pragma once
// The player level: experience from kills toward the next level, the skill points a level-up
// pays, and the level bar with its label.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

/// The player level of the current scene. Experience and level live in the progress store.
/// Reaching the threshold of the current level raises the level by one and pays skill points
/// to the scene's skill panel; at most one level is gained per gain of experience, the excess
/// stays and raises the level at the next gain. While active, the bar redraws on the store's
/// changes of coins and gems and on a change of language.
class LevelManager : public engine::Component {
 public:
  /// The level component of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline LevelManager* Instance = nullptr;

  engine::Handle<engine::ui::Slider> slider;  // the experience bar: 0 to the threshold
  engine::Handle<engine::ui::Text> levelTxt;  // "LEVEL" and the level
  float curExp = 0;                           // experience needed for the next level at `level`
  float Exp = 0;                              // experience gathered toward the next level
  int level = 1;                              // the player level
  float maxExp = 0;                           // unused

  /// Experience needed at player level `L` for the next level: 10 × (L² + L) − 10.
  static float Need(int L);
  /// Skill points paid by the level-up from player level `L`: 2 × (L / 5 + 1).
  static int PointsFor(int L);

  /// Adds `amount` experience (a killed monster's reward). Reaching the threshold subtracts it,
  /// raises the stored level by one and pays the level's skill points (to the skill panel, or
  /// straight to the store when the scene has none); then stores the experience and redraws.
  void AddExp(float amount);
  /// Reloads level and experience from the store and draws the bar and the label.
  void init();
  /// Sets `curExp` to the threshold of `level`.
  void setCurExp();

  void Awake() override;
  /// Waits until the store exists, then follows its changes and the language and redraws
  /// (each time it is shown).
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Subscribe();
  void Reload();

  engine::RoutineHandle waiting_;  // the routine that waits for the store
};
