#pragma once
// One row of the claim popup: the picture of what was granted and how much.
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"

/// A row of the reward menu's claim popup.
class RewarAmount : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> amountTxt;  // the amount granted
  engine::Handle<engine::ui::Image> image;     // the picture of what was granted

  void SetTxt(const std::string& text);
  void SetImage(const std::string& texture);
};
