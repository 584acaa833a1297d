#pragma once
// The monsters of a wave battle: how many, when, which kinds and how strong.
#include "battle/PixelCharacter.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

/// The enemy waves of the wave battle. From the stored wave level it derives the wave's enemy
/// count (also the number of kills that wins the wave), the wave timer that drains while the
/// wave runs, the batches of monsters and their kinds and levels. It spawns from BattleStart
/// until the last batch and stops and recomputes at BattleEnd. One per wave-battle scene.
class EnemySpawn : public engine::Component {
 public:
  using CharacterType = Pelmar::FigureRig::PixelCharacter::CharacterType;

  /// The spawner of the loaded scene.
  static inline EnemySpawn* Instance = nullptr;

  engine::Handle<engine::ui::Slider> slider;  // optional: the wave timer bar
  engine::Handle<engine::ui::Text> timerTxt;  // optional: the seconds left on the wave timer
  float waittime = 0.0f;                      // seconds of the current spawn step
  engine::RoutineHandle spawnRoutine;         // the spawn routine while it runs
  float curtime = 0.0f;                       // seconds left on the wave timer
  int numOfEnemys = 5;                        // the wave's enemy count: the kills that win it
  int wavelevel = 0;                          // the wave level these values are for

  /// The enemy count of wave `w`: 5 × its square root, truncated, within 5..100.
  static int EnemyCount(int w);

  /// Stops spawning and recomputes the wave for the stored wave level; the timer is full.
  void init();
  /// BattleStart: spawning starts again from the first step.
  void GameStart(engine::Object* sender);
  /// BattleEnd, won or lost: init().
  void ResetValue(engine::Object* sender, bool won) {
    (void)sender;
    (void)won;
    init();
  }

  /// The full wave timer: the sum of the step lengths before the last batch.
  float GetMaxTime() const;
  /// Seconds of spawn step `spawnCount` (from 1).
  float GetWaitTime(int spawnCount) const;
  /// Monsters spawned after step `spawnCount` of a wave of `numOfEnemys`.
  static int GetSpawnCount(int spawnCount, int numOfEnemys);
  /// The kind of monster number `spawnCount` (from 1) of this wave.
  CharacterType GetCharacterType(int spawnCount) const;
  /// The level of a monster of `characterType` in this wave.
  int GetLevel(CharacterType characterType) const;

  void Awake() override;
  void OnEnable() override { Subscribe(); }
  void Start() override;

 private:
  engine::Routine StartSpawn();
  void SpawnMonster(int spawnCount);
  void ShowTimer();
  void Subscribe();
};
