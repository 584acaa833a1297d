#pragma once
// The player's own panel on the friends screen: name, id to copy, presence and activity, and
// the switch that allows friends' challenges.
#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/UI.h"
#include "social/IRelationshipsView.h"

/// Raises onPresenceChanged when the player picks a presence or ends editing the activity; the
/// allow-challenges switch stores the choice and follows it with the push topic of the player.
class LocalPlayerPanel : public engine::Component, public ILocalPlayerView {
 public:
  engine::Handle<engine::ui::Text> m_NameText;
  engine::Handle<engine::ui::InputField> m_Id;        // holds the player id
  engine::Handle<engine::ui::InputField> m_Activity;  // the activity text
  engine::Handle<engine::ui::Dropdown> m_PresenceSelector;  // must hold no options of its own
  engine::Handle<engine::ui::Image> m_PresenceColor;
  engine::Handle<engine::ui::Button> m_CopyButton;
  engine::Handle<engine::ui::Toggle> m_Toggle;        // allow challenges

  /// The presence options in drop-down order, in English: option i is availability i + 1.
  static constexpr const char* kPresenceOptions[] = {"Online", "Busy", "Away", "Invisible"};

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  engine::Listeners<const PresenceChoice&>& onPresenceChanged() override { return onPresenceChanged_; }
  void Refresh(const std::string& name, const std::string& id, const std::string& activity,
               Availability availability) override;

  /// Raises onPresenceChanged with the availability named by drop-down option `index`.
  void OnStatusChanged(int index, const std::string& activity);
  /// Signs in if need be, then stores the choice and subscribes to or unsubscribes from the
  /// player's topic; an error goes to the log.
  engine::Task<> ChangeAllowFriendsChallangeAsync(bool allow);
  /// The last switch change in flight (for tests).
  engine::Task<>& lastChange() { return change_; }

 private:
  void ShowPresenceOptions();
  /// Shows `activity` in the field, a game's own activity in the player's language.
  void ShowActivity(const std::string& activity);
  /// The activity to send for what the field holds.
  std::string TypedActivity() const;

  engine::Listeners<const PresenceChoice&> onPresenceChanged_;
  engine::Task<> change_;
  std::string activity_;       // the activity last shown, as sent and received
  std::string shownActivity_;  // how the field showed it
};
