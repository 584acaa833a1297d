#pragma once
// The start scene's rewards on a time service that says kServiceNow: the store, the clock, the
// scene controller, the reminders, the missions manager, the login reward and the hidden reward
// menu with its two tabs, badges and claim popup.
#include <map>
#include <string>
#include <vector>

#include "core/NotificationConsole.h"
#include "core/ProgressFixture.h"
#include "core/SceneController.h"
#include "core/WorldTime.h"
#include "engine/UI.h"
#include "platform/AnalyticsLogger.h"
#include "platform/HeadlessAudio.h"
#include "platform/LocalNotifications.h"
#include "platform/Localization.h"
#include "rewards/DailyEventManager.h"
#include "rewards/DailyReward.h"
#include "rewards/RewarAmount.h"
#include "rewards/RewardMenu.h"
#include "scenes/AudioSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/MissionsSetup.h"
#include "scenes/RewardMenuSetup.h"
#include "scenes/Widgets.h"
#include "support/FakeTimeService.h"
#include "support/Touch.h"

namespace wgtest {

inline const DateTime kServiceNow(2024, 5, 1, 12, 0, 0);  // what the fake time service answers
inline const std::string kServiceAnswer = R"({"datetime":"2024-05-01T12:00:00.000+05:30","week_number":"18"})";

class RecordingAnalytics : public platform::AnalyticsLogger {
 public:
  void Log(const platform::AnalyticsEvent& e) override { events.push_back(e); }
  /// The events called `name`, in order.
  std::vector<platform::AnalyticsEvent> Named(const std::string& name) const {
    std::vector<platform::AnalyticsEvent> out;
    for (const auto& e : events)
      if (e.name == name) out.push_back(e);
    return out;
  }
  std::vector<platform::AnalyticsEvent> events;  // logged, in order
};

class RecordingPhone : public platform::LocalNotifications {
 public:
  void RegisterChannel(const Channel&) override {}
  int Schedule(const Notification& n, std::string_view) override {
    scheduled[nextId] = n;
    return nextId++;
  }
  void Cancel(int id) override { scheduled.erase(id); }
  void CancelAll() override { scheduled.clear(); }
  bool HasPermission(std::string_view) const override { return true; }
  void RequestPermission(std::string_view) override {}
  /// The pending reminders titled `title`.
  std::vector<Notification> Titled(const std::string& title) const {
    std::vector<Notification> out;
    for (const auto& [id, n] : scheduled)
      if (n.title == title) out.push_back(n);
    return out;
  }
  std::map<int, Notification> scheduled;  // pending, by id
  int nextId = 1;                          // the next id handed out
};

class RewardsTest : public ProgressTest {
 protected:
  explicit RewardsTest(std::vector<FakeTimeService::Answer> answers = {{200, kServiceAnswer}},
                       nlohmann::json extraSettings = nlohmann::json::object())
      : service(std::move(answers)) {
    nlohmann::json settings{{"cipherKey", kTestKey}, {"timeServiceUrl", service.url()}, {"tlsCaFile", ""}};
    settings.update(extraSettings);
    platform::Settings::SetCurrent(platform::Settings(settings));
    platform::AnalyticsLogger::SetCurrent(&analytics);
    platform::LocalNotifications::SetCurrent(&phone);
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    platform::AudioOutput::SetCurrent(&output);
  }
  ~RewardsTest() override {
    h.reset();
    platform::AudioOutput::SetCurrent(nullptr);
    platform::Localization::SetCurrent(platform::Localization());
    platform::AnalyticsLogger::SetCurrent(nullptr);
    platform::LocalNotifications::SetCurrent(nullptr);
  }

  /// Builds the rewards' scene (with the languages when asked) and loads it.
  void OpenScene(bool altStore, bool languages) {
    h = std::make_unique<Harness>();
    LoadSceneAgain(altStore, languages);
  }
  /// Loads the rewards' scene again in the running game (the long-lived managers stay).
  void LoadSceneAgain(bool altStore = false, bool languages = false) {
    h->LoadScene([&, altStore, languages](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildAudio(w);
      if (languages) scenes::BuildLocale(w);
      w.CreateObject("WorldTime")->AddComponent<WorldTime>();
      scenes::BuildSceneController(w)->isAltStore = altStore;
      w.CreateObject("NotificationConsole")->AddComponent<NotificationConsole>();
      scenes::BuildDailyMissions(w);
      scenes::BuildDailyReward(w);
      engine::GameObject* canvas = engine::ui::CreateWidget(w, "Menu", nullptr);
      canvas->AddComponent<engine::ui::Canvas>();
      menu = scenes::BuildRewardMenu(w, canvas, scenes::MenuButton(w, canvas, {240, 520, 320, 100}, "Rewards"));
    });
  }
  /// Runs until the missions and the login reward have worked out their day.
  ::testing::AssertionResult WaitForTheDay() {
    if (h->StepUntilReal([] { return DailyEventManager::Instance->GetIsLoad() && DailyReward::Instance->GetIsLoad(); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the day was not worked out";
  }
  void Tap(engine::ui::Button& button) { wgtest::Tap(*h, button); }
  void Tap(engine::ui::Toggle& toggle) { wgtest::Tap(*h, toggle.gameObject()); }

  static SaveSerial& store() { return *SaveSerial::Instance; }
  /// The amounts of the claim popup's rows.
  std::vector<std::string> PopupAmounts() const {
    std::vector<std::string> amounts;
    for (engine::GameObject* row : menu.menu->rewardAmountTransform->children())
      if (!row->pendingDestroy()) amounts.push_back(row->GetComponent<RewarAmount>()->amountTxt->text);
    return amounts;
  }
  /// The pictures of the claim popup's rows.
  std::vector<std::string> PopupPictures() const {
    std::vector<std::string> pictures;
    for (engine::GameObject* row : menu.menu->rewardAmountTransform->children())
      if (!row->pendingDestroy()) pictures.push_back(row->GetComponent<RewarAmount>()->image->sprite);
    return pictures;
  }

  FakeTimeService service;        // the network clock's source
  RecordingAnalytics analytics;   // what the game logged
  RecordingPhone phone;           // the reminders scheduled
  platform::HeadlessAudioOutput output;  // what the sounds play on
  scenes::RewardMenuPanel menu;   // the reward menu of the scene
};

}  // namespace wgtest
