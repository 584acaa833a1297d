/*
 * Runs the player's own panel: name, id, presence, activity and the allow-challenges switch.
 * Refresh fills the widgets from outside without notifying, while the player's own edits go
 * through OnStatusChanged to the presence handlers. The activity is held both as received and as
 * shown, which lets the panel tell an untouched text from a typed one. The switch takes a separate
 * path: it signs in if needed and then subscribes to or unsubscribes from a messaging topic.
 */
#include "social/LocalPlayerPanel.h"

#include <iterator>

#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "platform/Clipboard.h"
#include "social/ActivityText.h"
#include "social/ColorUtils.h"
#include "social/CurrentPlayer.h"
#include "social/PushMessaging.h"
#include "social/ServiceAuthenticator.h"

void LocalPlayerPanel::Awake() {
  engine::Handle<LocalPlayerPanel> self(this);
  if (m_PresenceSelector) {
    m_PresenceSelector->AddOptions({std::begin(kPresenceOptions), std::end(kPresenceOptions)});
    ShowPresenceOptions();
    // Added after the options are filled in, so that filling them cannot reach this listener.
    m_PresenceSelector->onValueChanged.AddListener([self](int index) {
      if (self) self->OnStatusChanged(index, self->TypedActivity());
    });
  }
  if (m_Activity)
    m_Activity->onEndEdit.AddListener([self](const std::string&) {
      // Ending an edit reports the presence along with the text; without a drop-down, option 0
      // stands in.
      if (self) self->OnStatusChanged(self->m_PresenceSelector ? self->m_PresenceSelector->value() : 0, self->TypedActivity());
    });
  if (m_CopyButton)
    m_CopyButton->onClick.AddListener([self] {
      if (self && self->m_Id) platform::Clipboard::Current().SetText(self->m_Id->text());
    });
}

void LocalPlayerPanel::OnEnable() {
  // The options show in the chosen language; the index still stands for the availability.
  if (LanguageManager::Instance)
    whileEnabled().Add(LanguageManager::Instance->ChangedLocalization, [this](engine::Object*) {
      ShowPresenceOptions();
      // Only a text still equal to the shown form is translated again; anything the player has
      // typed is kept.
      if (m_Activity && m_Activity->text() == shownActivity_) ShowActivity(activity_);
    });
  // Catches up with a language change made while the panel was disabled and not listening.
  ShowPresenceOptions();
}

// Stores both forms together, because TypedActivity compares the field with the shown one to
// decide whether to return the original. They must change as a pair.
void LocalPlayerPanel::ShowActivity(const std::string& activity) {
  activity_ = activity;
  shownActivity_ = ActivityText::Shown(activity);
  if (m_Activity) m_Activity->SetTextWithoutNotify(shownActivity_);
}

std::string LocalPlayerPanel::TypedActivity() const {
  if (!m_Activity) return std::string();
  // Left as shown, the activity goes out as the game's own text, not its translation.
  return m_Activity->text() == shownActivity_ ? activity_ : m_Activity->text();
}

void LocalPlayerPanel::ShowPresenceOptions() {
  if (!m_PresenceSelector) return;
  std::vector<std::string>& options = m_PresenceSelector->options;
  // Rewrites the texts in place, so the order and the selected index hold; the double bound covers
  // a drop-down with more or fewer options than the table.
  for (std::size_t i = 0; i < options.size() && i < std::size(kPresenceOptions); ++i)
    options[i] = LanguageManager::Instance ? LanguageManager::Instance->getText(kPresenceOptions[i]) : kPresenceOptions[i];
  m_PresenceSelector->RefreshShownValue();
}

void LocalPlayerPanel::Start() {
  if (!m_Toggle) {
    engine::Debug::LogError("Friends: the player's panel has no allow-challenges switch");
    return;
  }
  // The stored refusal is applied before the listener is added, so restoring it does not start a
  // subscription change.
  if (SaveSerial::Instance && SaveSerial::Instance->GetAllowChallages() == 0) m_Toggle->SetIsOn(false);
  engine::Handle<LocalPlayerPanel> self(this);
  m_Toggle->onValueChanged.AddListener([self](bool) {
    if (self) self->change_ = self->ChangeAllowFriendsChallangeAsync(self->m_Toggle->isOn());
  });
}

void LocalPlayerPanel::Refresh(const std::string& name, const std::string& id, const std::string& activity,
                               Availability availability) {
  if (m_NameText) m_NameText->text = name;
  if (m_Id) m_Id->SetTextWithoutNotify(id);
  if (m_PresenceSelector) {
    // Availability 1 selects option 0. Setting it without notifying keeps a refresh from being
    // reported back as the player's choice.
    m_PresenceSelector->SetValueWithoutNotify(static_cast<int>(availability) - 1);
    m_PresenceSelector->RefreshShownValue();
  }
  if (m_PresenceColor) m_PresenceColor->color = ColorUtils::GetPresenceColor(static_cast<int>(availability) - 1);
  ShowActivity(activity);
}

// Both the drop-down and the activity field end up here. The name is looked up in the fixed
// English table, not in the drop-down's options, since those hold translations. An index outside
// the table is logged and raises nothing.
void LocalPlayerPanel::OnStatusChanged(int index, const std::string& activity) {
  if (index < 0 || index >= static_cast<int>(std::size(kPresenceOptions))) {
    engine::Debug::LogError("Friends: the presence drop-down has no option {}", index);
    return;
  }
  // The option's English text names the availability.
  std::optional<Availability> availability = AvailabilityFromName(kPresenceOptions[index]);
  if (!availability) return;
  onPresenceChanged_.Invoke(PresenceChoice{*availability, activity});
}

// Uses `allow` and shared services but no member of the panel; code added after a wait that needs
// one would have to check a handle first.
engine::Task<> LocalPlayerPanel::ChangeAllowFriendsChallangeAsync(bool allow) {
  try {
    engine::Task<> signIn = ServiceAuthenticator::SignIn();
    co_await signIn;
  } catch (const std::exception&) {
    // Signed in earlier in the run, or not at all: the player id below says which.
  }
  try {
    // Throws when nobody is signed in, which skips both branches and ends in the log below.
    std::string id = CurrentPlayerId();
    if (allow) {
      if (SaveSerial::Instance) SaveSerial::Instance->SetAllowChallenges(1);
      else engine::Debug::LogError("Friends: no progress store keeps the allow-challenges switch");
      // The topic is the player's own id, the same one the other branch unsubscribes from.
      engine::Task<> subscribe = PushMessaging::SubscribeTopic(id);
      co_await subscribe;
    } else {
      engine::Task<> unsubscribe = PushMessaging::UnSubscribeTopic(id);
      co_await unsubscribe;
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError("Friends: challenges could not be {}: {}", allow ? "allowed" : "refused", e.what());
  }
}
