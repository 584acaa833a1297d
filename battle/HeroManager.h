#pragma once
// The heroes of a battle and their purchase.
#include <vector>

#include "battle/HeroData.h"
#include "core/HeroKind.h"
#include "engine/Component.h"
#include "engine/SceneInstance.h"

/// The heroes of a battle and their purchase. For now it holds the enumeration and the heroes'
/// bodies; the heroes' part in battle and their purchase join here.
class HeroManager : public engine::Component {
 public:
  /// The four heroes.
  using HeroTypes = HeroKind;

  /// The hero manager of the loaded scene.
  static inline HeroManager* Instance = nullptr;

  std::vector<HeroData> heroData;  // the body of each hero, by HeroTypes

  /// The body of `types` (WhiteGhost's for a value outside the table); nullptr when none is set.
  const HeroData* GetHeroData(HeroTypes types) const {
    auto i = static_cast<std::size_t>(types);
    if (i >= heroData.size()) i = 0;
    return heroData.empty() ? nullptr : &heroData[i];
  }

  void Awake() override { engine::PublishInstance(Instance, this); }
};
