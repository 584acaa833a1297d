#pragma once
// One row of the blocked players.
#include "engine/Component.h"
#include "engine/UI.h"

/// The blocked player's name with an unblock button.
class BlockRow : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> m_NameText;
  engine::Handle<engine::ui::Button> unblockButton;
};
