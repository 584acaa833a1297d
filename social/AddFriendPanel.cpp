/*
 * Passes a typed player id to the listeners of onFriendRequestSent_ and shows the answer they
 * report back. Init wires the controls once; after that, success closes the popup and failure
 * leaves it open for another try.
 */
#include "social/AddFriendPanel.h"

#include "core/LocalizedText.h"
#include "engine/GameObject.h"

void AddFriendPanel::Init() {
  capturedId_.clear();
  // The listeners hold a handle and test it, so a click after the panel is destroyed does nothing.
  engine::Handle<AddFriendPanel> self(this);
  if (m_IdInputField)
    m_IdInputField->onValueChanged.AddListener([self](const std::string& text) {
      if (self) self->capturedId_ = text;
    });
  if (m_AddFriendButton)
    m_AddFriendButton->onClick.AddListener([self] {
      if (!self) return;
      self->SetResult("");
      std::string id = self->capturedId_;
      self->onFriendRequestSent_.Invoke(id);
    });
  for (engine::Handle<engine::ui::Button>* closer : {&m_CloseButton, &m_BackgroundButton})
    if (*closer)
      (*closer)->onClick.AddListener([self] {
        if (self) self->Hide();
      });
  Hide();
}

void AddFriendPanel::FriendRequestSuccess() {
  SetResult("Friend request sent!");
  if (m_SentNotice) {
    m_SentNotice->SetActive(true);
    if (auto* label = m_SentNotice->GetComponentInChildren<engine::ui::Text>()) Say(*label, "Friend request sent!");
  }
  Hide();
}

void AddFriendPanel::FriendRequestFailed() { SetResult("Friend request failed!"); }

void AddFriendPanel::Show() {
  SetResult("");
  if (m_SentNotice) m_SentNotice->SetActive(false);
  // Without the notification the listener does not run, so capturedId_ keeps its old value
  // although the field looks empty.
  if (m_IdInputField) m_IdInputField->SetTextWithoutNotify("");
  gameObject().SetActive(true);
}

void AddFriendPanel::Hide() { gameObject().SetActive(false); }

void AddFriendPanel::SetResult(const std::string& english) {
  if (m_RequestResultText) Say(*m_RequestResultText, english);
}

void AddFriendPanel::Say(engine::ui::Text& label, const std::string& english) {
  // A localized label gets the English text as its key; writing its text directly would bypass the
  // translation.
  if (auto* localized = label.gameObject().GetComponent<LocalizedText>())
    localized->SetKey(english);
  else
    label.text = english;
}
