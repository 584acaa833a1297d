/*
 * Draws one day of the login reward and passes a tap on to RewardMenu. Start, OnEnable and
 * ChangeReward all lead to Redraw, which starts a routine that waits until DailyReward has worked
 * out the day and then calls SetText. A claim raises ChangeReward, so the button is redrawn from
 * the new state without further calls.
 */
#include "rewards/RewardButton.h"

#include <string>

#include "core/LanguageManager.h"
#include "engine/Log.h"
#include "rewards/RewardMenu.h"

namespace {

std::string Localize(const std::string& english) {
  return LanguageManager::Instance ? LanguageManager::Instance->getText(english) : english;
}

bool Loaded() { return DailyReward::Instance && DailyReward::Instance->GetIsLoad(); }

}  // namespace

void RewardButton::Start() {
  if (button)
    whileAlive().Add(button->onClick, [this] {
      button->interactable = false;  // one claim per tap; the redraw after it decides again
      if (RewardMenu::Instance) RewardMenu::Instance->Collect(dayType);
      else engine::Debug::LogError("RewardButton: no reward menu claims {}", DailyReward::DayName(dayType));
    });
  if (DailyReward::Instance)
    whileAlive().Add(DailyReward::Instance->ChangeReward, [this](engine::Object*) { Redraw(); });
  else engine::Debug::LogError("RewardButton: no login reward to follow for {}", DailyReward::DayName(dayType));
  if (LanguageManager::Instance)
    whileAlive().Add(LanguageManager::Instance->ChangedLocalization, [this](engine::Object*) {
      // SetText reads the DailyReward instance unchecked, so it may run only once the day is
      // loaded.
      if (Loaded()) SetText();
    });
  started_ = true;
  Redraw();
}

void RewardButton::OnEnable() {
  // Before Start has made its subscriptions this does nothing; Start draws the button itself.
  if (started_) Redraw();
}

// An inactive button draws itself when it is next shown.
void RewardButton::Redraw() {
  if (!isActiveAndEnabled()) return;
  // Several changes can arrive in one frame; only the latest wait is kept.
  StopCoroutine(waiting_);
  waiting_ = StartCoroutine(WaitThenDraw());
}

engine::Routine RewardButton::WaitThenDraw() {
  co_await engine::WaitUntilHolds{Loaded};
  SetText();
}

void RewardButton::SetText() {
  const DailyReward& daily = *DailyReward::Instance;
  if (image) image->sprite = daily.GetRewardImage(dayType);
  const std::string label = Localize("Day") + " " + std::to_string(static_cast<int>(dayType) + 1);
  bool claimable = false;
  // Days compare by their enum order. If today is day3, day1 and day2 read "Collected", day3
  // depends on the claim and day4 shows its number. Earlier days need no check, because a missed
  // day restarts the streak at day1.
  if (dayType == daily.currentday) {
    claimable = !daily.GetIsCollected();
    if (text) text->text = claimable ? label : Localize("Collected");
    if (completeimage) completeimage->SetActive(claimable);
  } else if (daily.currentday > dayType) {
    if (text) text->text = Localize("Collected");
  } else {
    if (text) text->text = label;
  }
  if (button) button->interactable = claimable;
}
