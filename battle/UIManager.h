#pragma once
// The battle screen's panels and animations.
#include "engine/Component.h"

/// The battle screen. For now it keeps only what the battle controller tells it; its panels,
/// animations and wave display join here.
class UIManager : public engine::Component {
 public:
  /// The battle screen of the loaded scene.
  static inline UIManager* Instance = nullptr;

  bool tenGem = false;        // the end panel shows its ten-gem badge
  int countdownsStarted = 0;  // 3-2-1 countdowns asked for

  /// Shows (true) or hides the ten-gem badge of the end panel.
  void Set10Gem(bool b) { tenGem = b; }
  /// Plays the 3-2-1 countdown of a networked battle.
  void GameStart321() { ++countdownsStarted; }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
