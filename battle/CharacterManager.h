#pragma once
// The monster looks of a scene, by kind.
#include <vector>

#include "battle/HeroData.h"
#include "battle/PixelCharacter.h"
#include "engine/Component.h"
#include "engine/SceneInstance.h"

/// The look variants of every kind's monster body, one per scene.
class CharacterManager : public engine::Component {
 public:
  using CharacterType = Pelmar::FigureRig::PixelCharacter::CharacterType;

  /// The looks of the loaded scene.
  static inline CharacterManager* Instance = nullptr;

  std::vector<HeroData> Sword;   // also the zombies' looks
  std::vector<HeroData> Archer;  // archer monster looks
  std::vector<HeroData> Spear;   // spear monster looks
  std::vector<HeroData> Witch;   // witch monster looks
  std::vector<HeroData> Gaint;   // giant monster looks
  std::vector<HeroData> Mimic;   // mimic looks
  std::vector<HeroData> Bat;     // bat looks
  std::vector<HeroData> Slime;   // slime looks
  std::vector<HeroData> Spider;  // spider looks

  /// A look of `types` chosen at random (Sword's looks for Sword, Zombie and any other kind);
  /// nullptr when the kind has none.
  const HeroData* GetHeroData(CharacterType types) const;

  void Awake() override { engine::PublishInstance(Instance, this); }
};
