#pragma once
// The picture of one ability.
#include <string>

#include "core/AbilityKind.h"

/// Pairs an ability with its picture (a sheet of the sprite library).
class AbilityImage {
 public:
  AbilityKind abilityType = AbilityKind::heal;  // the ability shown
  std::string texture;                         // its picture
};
