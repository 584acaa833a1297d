#pragma once
// One row of the missions tab: a mission of today with its text, reward and progress, its link
// when it is a link mission, and the button that claims it.
#include <optional>
#include <string>

#include "rewards/DailyEventManager.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/UI.h"

/// Shows slot `index` of today's missions. Each time it is shown it waits until the day has been
/// worked out (saying that it waits for the clock, its buttons disabled), then draws itself; it
/// redraws on every counted progress, also while hidden. A row whose counter reached the target
/// can be claimed once through `button`.
class DailyEventButton : public engine::Component {
 public:
  /// The English line a row shows until the network clock has answered.
  static constexpr const char* kWaitingText = "Waiting for the clock...";

  engine::Handle<engine::ui::Button> button;           // claims the reward
  engine::Handle<engine::ui::Text> description;        // mission text, or "Completed"
  engine::Handle<engine::ui::Text> completeBarText;    // progress, "{counter}/{target}"
  engine::Handle<engine::ui::Text> coinTxt;            // the coins the mission pays
  engine::Handle<engine::ui::Slider> slider;           // progress bar
  int index = 0;                                       // today's slot shown, 0 to 2
  engine::Handle<engine::ui::Button> urlClickBtn;      // opens a link mission's page
  engine::Handle<engine::ui::Image> urlImage;          // the link button's picture
  DailyEventManager::DailyEvent DailyEvent = DailyEventManager::DailyEvent::visitYoutube;  // kind shown
  engine::Handle<engine::GameObject> completeimage;    // shown while the reward is ready to claim
  DailyEventManager::EventData eventData;              // the slot shown

  /// Handler of the missions' ChangeEvent: redraws the row (at once when hidden).
  void Init(engine::Object* sender);
  /// Draws the row from its slot (drawing the slot first when today has none yet).
  void init();
  /// Shows the completed state: "Completed", the reward, no bar and no link.
  void EventComplete();
  /// Claims the slot (the click on `button`).
  void Collect();

  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine WaitThenInit();
  /// Follows the missions' ChangeEvent (once).
  void Follow();
  /// Until the day is known: the waiting line, and neither the claim nor the link can be used.
  void ShowWaiting();
  /// Opens the link of the mission shown and counts the visit (the click on `urlClickBtn`).
  void VisitLink();
  std::string LocalizedDescription() const;

  engine::Handle<DailyEventManager> manager_;  // the manager whose ChangeEvent it follows
  engine::RoutineHandle waiting_;              // the routine that waits for the day
  std::optional<DailyEventManager::DailyEvent> linkKind_;  // the link mission shown, if any
  std::string linkUrl_;                                     // its page
};
