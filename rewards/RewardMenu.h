#pragma once
// The reward menu: the login reward's tab and the daily missions' tab, the countdown to the next
// day of the open tab, the reminder switch and the claim popup.
#include <cstdint>
#include <string>

#include "core/ChangeTxtColour.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/UI.h"
#include "rewards/DailyReward.h"

/// Runs the reward menu of the start scene (on an object that stays shown). Until the login
/// reward has worked out its day both tabs stay hidden and the countdown line says that the
/// panel cannot load.
class RewardMenu : public engine::Component {
 public:
  /// The reward menu of the scene.
  static inline RewardMenu* Instance = nullptr;
  /// The popup animator's trigger of a claim.
  static constexpr const char* kCollectTrigger = "collect";

  engine::Handle<engine::ui::Text> titleText;            // the menu's title
  engine::Handle<engine::ui::Text> timetxt;              // the countdown line
  engine::ObjectTemplate rewarAmount;                    // a popup row (its root holds a RewarAmount)
  engine::Handle<engine::GameObject> rewardAmountTransform;  // holds the popup rows
  engine::Handle<engine::Animator> panelAnimator;        // plays the popup on "collect"
  engine::Handle<engine::GameObject> rewadPanel;         // the login reward's tab
  engine::Handle<engine::GameObject> eventPanel;         // the daily missions' tab
  engine::Handle<ChangeTxtColour> rewardBtn;             // the login reward tab's label
  engine::Handle<ChangeTxtColour> eventBtn;              // the missions tab's label
  engine::Handle<engine::ui::Toggle> notificationToggle; // the reminder switch
  std::string closeColour = "FFFFFF";                    // the closed tab's label
  std::string rewardString;                              // the login reward's countdown label
  std::string eventString;                               // the missions' countdown label
  bool isOpenReward = true;                              // the login reward's tab is open
  std::string openColour = "FFDD00";                     // the open tab's label
  float rowSpacing = 220.0f;                             // px between the popup rows' middles

  /// Opens the login reward's tab (true) or the missions' tab (false).
  void OpenMene(bool isReward);
  /// Claims `day` of the login reward and shows a popup row for each grant.
  void Collect(DailyReward::dayType day);
  /// Shows the popup of a claimed mission's coins.
  void EventCoinCollect(int amount);
  /// The reminder switch was flipped.
  void ToggleValueChanged(bool on);
  /// The countdown line as it reads now.
  std::string getTimeTxt() const;
  /// `label` + ": " + the span's hours (0 to 23), minutes and seconds, two digits each.
  static std::string FormatCountdown(const std::string& label, std::int64_t ticks);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine ShowOnceLoaded();
  void ReadLabels();
  void ClearRows();
  void AddRow(const std::string& texture, int amount);
  /// `draws` random abilities, a row and a grant per kind drawn, in the order of the first draw.
  void CollectAbilities(DailyReward::dayType day, int draws);
  static void Colour(const engine::Handle<ChangeTxtColour>& label, const std::string& hex);

  std::string titleKey_;  // the English title shown
  int rows_ = 0;          // popup rows since the last clearing
};
