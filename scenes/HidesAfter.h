#pragma once
// A short notice that goes away on its own.
#include "engine/Component.h"

namespace scenes {

/// Hides its object `seconds` of real time after each time it is shown.
class HidesAfter : public engine::Component {
 public:
  float seconds = 3;

  void OnEnable() override;
  void Update() override;

 private:
  float left_ = 0;
};

}  // namespace scenes
