#pragma once
// The add-friend popup: a player id to type and the answer of the request.
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"
#include "social/IRelationshipsView.h"

/// Sends the last typed id through onFriendRequestSent; closes on success.
class AddFriendPanel : public engine::Component, public IAddFriendView {
 public:
  engine::Handle<engine::ui::Button> m_AddFriendButton;
  engine::Handle<engine::ui::Button> m_CloseButton;
  engine::Handle<engine::ui::Button> m_BackgroundButton;
  engine::Handle<engine::ui::InputField> m_IdInputField;
  engine::Handle<engine::ui::Text> m_RequestResultText;  // "Friend request sent!" or "... failed!"
  /// On the screen behind the popup, with a label: tells that a request went out once the popup
  /// has closed; hidden again by the next Show.
  engine::Handle<engine::GameObject> m_SentNotice;

  /// Wires the field and the buttons, then hides the popup.
  void Init();

  PlayerHandlers& onFriendRequestSent() override { return onFriendRequestSent_; }
  void FriendRequestSuccess() override;
  void FriendRequestFailed() override;
  /// Empties the answer and the field (the id typed last is still the one sent), then shows the popup.
  void Show() override;
  void Hide() override;

 private:
  void SetResult(const std::string& english);
  static void Say(engine::ui::Text& label, const std::string& english);

  PlayerHandlers onFriendRequestSent_;
  std::string capturedId_;  // the id as last typed
};
