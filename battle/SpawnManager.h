#pragma once
// The fighters of a battle: who is spawned and who still lives.
#include <map>

#include "battle/PixelCharacter.h"
#include "engine/Component.h"

/// The registry of the battle's fighters. For now it holds only the table the battle controller
/// reads at a win; spawning and the lists of living fighters join here.
class SpawnManager : public engine::Component {
 public:
  using CharacterType = Pelmar::FigureRig::PixelCharacter::CharacterType;

  /// The registry of the loaded scene.
  static inline SpawnManager* Instance = nullptr;

  /// Per kind, in ascending kind order: no player unit of another kind was deployed in this battle.
  std::map<CharacterType, bool> isOnlyMap = AllKindsOnly();

  const std::map<CharacterType, bool>& GetIsOnlyMap() const { return isOnlyMap; }

  /// Every kind true: what the table holds before any unit is deployed.
  static std::map<CharacterType, bool> AllKindsOnly() {
    std::map<CharacterType, bool> m;
    for (int k = 0; k <= static_cast<int>(CharacterType::Zombie); ++k) m[static_cast<CharacterType>(k)] = true;
    return m;
  }

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
