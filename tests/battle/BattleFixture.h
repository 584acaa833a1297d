#pragma once
// A battle scene for tests: the progress store, the game's sounds on a headless output, and the
// analytics events kept in a list.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/Art.h"
#include "core/AudioManager.h"
#include "core/ProgressFixture.h"
#include "platform/AnalyticsLogger.h"
#include "platform/HeadlessAudio.h"
#include "scenes/AudioSetup.h"

namespace wgtest {

/// Keeps every analytics event it is given.
class RecordingAnalytics final : public platform::AnalyticsLogger {
 public:
  void Log(const platform::AnalyticsEvent& event) override { events.push_back(event); }
  std::vector<platform::AnalyticsEvent> events;  // in the order logged
};

class BattleTest : public ProgressTest {
 protected:
  BattleTest() {
    art::GenerateAll();
    platform::AudioOutput::SetCurrent(&output);
    platform::AnalyticsLogger::SetCurrent(&analytics);
  }
  ~BattleTest() override {
    h.reset();
    platform::AnalyticsLogger::SetCurrent(nullptr);
    platform::AudioOutput::SetCurrent(nullptr);
    engine::Time::SetTimeScale(1.0f);
  }

  /// Starts a world whose scene holds the progress store, the sounds and what `build` adds; its
  /// frames last `frameSeconds`.
  void StartBattleScene(const std::function<void(engine::World&)>& build, float frameSeconds = 1.0f / 60.0f) {
    h = std::make_unique<Harness>(frameSeconds);
    h->LoadScene([build](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildAudio(w);
      build(w);
    });
    h->Step();
    output.ClearPlays();
  }

  /// Names of the clips played so far, oldest first.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const auto& p : output.plays()) names.push_back(p.clip);
    return names;
  }
  /// The events logged under `name`, in order.
  std::vector<platform::AnalyticsEvent> Logged(const std::string& name) const {
    std::vector<platform::AnalyticsEvent> out;
    for (const auto& e : analytics.events)
      if (e.name == name) out.push_back(e);
    return out;
  }

  platform::HeadlessAudioOutput output;  // what the sounds play on
  RecordingAnalytics analytics;          // what the game logged
};

}  // namespace wgtest
