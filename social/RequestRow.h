#pragma once
// One row of the incoming friend requests.
#include "engine/Component.h"
#include "engine/UI.h"

/// The sender's name with accept, decline and block buttons.
class RequestRow : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> m_NameText;
  engine::Handle<engine::ui::Button> acceptButton;
  engine::Handle<engine::ui::Button> declineButton;
  engine::Handle<engine::ui::Button> blockButton;
};
