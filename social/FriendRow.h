#pragma once
// One row of the friends list.
#include "engine/Component.h"
#include "engine/UI.h"
#include "social/FriendsEntryData.h"

/// A friend's name, presence colour and activity, with remove, block and challenge buttons.
class FriendRow : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> m_NameText;
  engine::Handle<engine::ui::Text> m_ActivityText;
  engine::Handle<engine::ui::Image> m_PresenceColorImage;
  engine::Handle<engine::ui::Button> removeFriendButton;
  engine::Handle<engine::ui::Button> blockFriendButton;
  engine::Handle<engine::ui::Button> challageFriendButton;

  /// Shows `entry`: its name and activity as plain text (the game's own activities in the
  /// player's language) and its presence colour.
  void Show(const FriendsEntryData& entry);
};
