#pragma once
// The wave display of the battle screen: the wave's number and ten pips for the waves already
// won in the current block of ten.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

/// Draws "WAVE <n>" and lights the pip of holder i (its first child) iff i < (n - 1) mod 10: none
/// at waves 1, 11, 21, nine at waves 10, 20. Redraws after every battle's end (a won wave is
/// stored before the end is told) and on a change of language.
class WaveManager : public engine::Component {
 public:
  /// The scene's wave display: set when it is created, cleared when it goes.
  static inline WaveManager* instance = nullptr;

  engine::Handle<engine::ui::Text> waveTxt;                // "WAVE <n>"
  std::vector<engine::Handle<engine::GameObject>> tenPoints;  // the pip holders, in order
  int waveNumber = 0;                                      // the wave level last drawn

  /// Reads the stored wave level and redraws the display.
  void init();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Follow();
  engine::RoutineHandle waiting_;  // the wait for the store while shown
};
