/*
 * Draws one mission row and keeps it in step with DailyEventManager. OnEnable starts a routine
 * that waits for the manager to finish loading and then calls init(), which reads the slot and
 * chooses between claimed, ready, link and progress views. The first init() also subscribes to
 * ChangeEvent, so later progress comes back through Init. Clicks go the other way: Collect claims
 * the slot and VisitLink counts a visit.
 */
#include "rewards/DailyEventButton.h"

#include <string>

#include "rewards/EventUrlImage.h"
#include "core/LanguageManager.h"
#include "engine/Log.h"
#include "platform/WebLinks.h"
#include "rewards/RewardNotificationIconManager.h"

namespace {

// Falls back to the English text while there is no language manager.
std::string Localize(const std::string& english) {
  return LanguageManager::Instance ? LanguageManager::Instance->getText(english) : english;
}

void Show(engine::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

}  // namespace

void DailyEventButton::Awake() {
  if (button) whileAlive().Add(button->onClick, [this] { Collect(); });
  // Beside whatever else the button does (its click sound), it visits the link shown.
  if (urlClickBtn) whileAlive().Add(urlClickBtn->onClick, [this] { VisitLink(); });
}

void DailyEventButton::VisitLink() {
  if (!linkKind_) return;
  platform::WebLinks::Current().OpenURL(linkUrl_);
  // The kind is passed by value, so a redraw set off by this count may reset linkKind_ during the
  // call.
  DailyEventManager::AddEventVal(*linkKind_, 1);
}

void DailyEventButton::OnEnable() {
  // Ends an earlier wait, so that one routine at most is waiting to draw.
  StopCoroutine(waiting_);
  waiting_ = StartCoroutine(WaitThenInit());
}

engine::Routine DailyEventButton::WaitThenInit() {
  auto loaded = [] { return DailyEventManager::Instance && DailyEventManager::Instance->GetIsLoad(); };
  if (!loaded()) ShowWaiting();
  co_await engine::WaitUntilHolds{loaded};
  init();
}

void DailyEventButton::Follow() {
  // manager_ doubles as the mark of being subscribed; without this test each redraw would add
  // another handler.
  if (manager_ || !DailyEventManager::Instance) return;
  manager_ = DailyEventManager::Instance;
  whileAlive().Add(manager_->ChangeEvent, [this](engine::Object* sender) { Init(sender); });
}

void DailyEventButton::ShowWaiting() {
  if (description) description->text = Localize(kWaitingText);
  if (button) button->interactable = false;
  if (urlClickBtn) urlClickBtn->interactable = false;
}

// A hidden row skips the routine and draws directly, but only once the day is loaded, since init()
// uses the manager without a null test.
void DailyEventButton::Init(engine::Object*) {
  if (isActiveAndEnabled()) {
    StopCoroutine(waiting_);
    waiting_ = StartCoroutine(WaitThenInit());
  } else if (DailyEventManager::Instance && DailyEventManager::Instance->GetIsLoad()) {
    init();
  }
}

void DailyEventButton::init() {
  Follow();  // from the first draw on, also while hidden
  DailyEventManager& missions = *DailyEventManager::Instance;
  eventData = missions.GetDailyEvent(index);
  // Cleared before the early return below, so a claimed link mission leaves nothing for VisitLink
  // to open.
  linkKind_.reset();
  if (completeimage) completeimage->SetActive(false);
  // Despite its name, a value above 0 means claimed: CompleteEvent sets it to 1.
  if (eventData.inComplete > 0) {
    if (button) button->interactable = false;
    EventComplete();
    return;
  }
  if (button) button->SetEnabled(false);

  const DailyEventManager::DailyEvent kind = eventData.dailyEvent;
  const int counter = DailyEventManager::GetEventCurrentVal(kind);
  if (const EventUrlImage* link = missions.GetEventUrlImage(kind)) {
    Show(slider.get(), false);
    Show(urlClickBtn.get(), true);
    if (urlImage) urlImage->sprite = link->texture;
    if (urlClickBtn) urlClickBtn->interactable = true;
    linkKind_ = kind;
    linkUrl_ = link->url;
  } else {
    Show(slider.get(), true);
    Show(urlClickBtn.get(), false);
    if (slider) {
      slider->SetMaxValue(static_cast<float>(eventData.completeCount));
      slider->SetValueWithoutNotify(static_cast<float>(counter));
    }
    if (completeBarText) completeBarText->text = std::to_string(counter) + "/" + std::to_string(eventData.completeCount);
  }
  if (description) description->text = LocalizedDescription();
  if (coinTxt) coinTxt->text = std::to_string(eventData.amount);
  DailyEvent = kind;

  // EventComplete replaces the text and hides the bar or link just set up. A ready row thus reads
  // "Completed" like a claimed one; the usable button and completeimage set it apart.
  if (counter >= eventData.completeCount) {
    EventComplete();
    if (button) {
      button->SetEnabled(true);
      button->interactable = true;
    }
    if (RewardNotificationIconManager::Instance) RewardNotificationIconManager::Instance->AddEvent(&gameObject());
    else engine::Debug::LogError("DailyEventButton: no badge manager hears that mission {} is ready", index);
    if (completeimage) completeimage->SetActive(true);
  }
}

// Tries the finished sentence first, such as "Kill 60 zombies.". If that comes back unchanged, it
// translates the pattern "Kill {0} zombies." and puts 60 in place of the three characters "{0}".
// For a text with no translation at all, this ends in the same English sentence.
std::string DailyEventButton::LocalizedDescription() const {
  std::string english = eventData.description.value_or(std::string(DailyEventManager::EventName(eventData.dailyEvent)));
  std::string shown = Localize(english);
  // The texts with a count are translated once, with the count filled in afterwards.
  std::string_view pattern = DailyEventManager::DescriptionTemplate(eventData.dailyEvent);
  if (shown == english && pattern.find("{0}") != std::string_view::npos) {
    shown = Localize(std::string(pattern));
    if (auto at = shown.find("{0}"); at != std::string::npos) shown.replace(at, 3, std::to_string(eventData.completeCount));
  }
  return shown;
}

void DailyEventButton::EventComplete() {
  if (description) description->text = Localize("Completed");
  if (coinTxt) coinTxt->text = std::to_string(eventData.amount);
  Show(slider.get(), false);
  Show(urlClickBtn.get(), false);
}

void DailyEventButton::Collect() {
  // Comes first because CompleteEvent pays on each call; the disabled button is what keeps the
  // claim to one.
  if (button) button->interactable = false;
  DailyEventManager::Instance->CompleteEvent(index);
  if (RewardNotificationIconManager::Instance) RewardNotificationIconManager::Instance->RemoveEvent(&gameObject());
  else engine::Debug::LogError("DailyEventButton: no badge manager hears that mission {} was claimed", index);
  if (completeimage) completeimage->SetActive(false);
}
