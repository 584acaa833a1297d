/*
 * Turns analytics events into JSON or a log line, and supplies a fallback logger that writes those
 * lines to the debug log.
 */
#include "platform/AnalyticsLogger.h"

#include "engine/Log.h"

namespace platform {

namespace {

/// The logger when none is set: the debug log only.
class DebugLogAnalytics : public AnalyticsLogger {
 public:
  void Log(const AnalyticsEvent& event) override { engine::Debug::Log("{}", Describe(event)); }
};

}  // namespace

nlohmann::ordered_json ToJson(const AnalyticsEvent& event) {
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  // The variant holds one alternative, so at most one of these tests succeeds; with monostate the
  // object stays empty.
  if (const int* i = std::get_if<int>(&event.value)) parameters[event.parameter] = *i;
  if (const std::string* s = std::get_if<std::string>(&event.value)) parameters[event.parameter] = *s;
  return {{"name", event.name}, {"parameters", std::move(parameters)}};
}

std::string Describe(const AnalyticsEvent& event) {
  std::string line = "Analytics event " + event.name;
  // An event "win" with parameter "level" and value 3 gives "Analytics event win level=3".
  if (const int* i = std::get_if<int>(&event.value)) line += fmt::format(" {}={}", event.parameter, *i);
  if (const std::string* s = std::get_if<std::string>(&event.value)) line += fmt::format(" {}={}", event.parameter, *s);
  return line;
}

AnalyticsLogger& AnalyticsLogger::Current() {
  // Built on the first call and kept until exit, so the returned reference stays valid.
  static DebugLogAnalytics debugLogOnly;
  return current_ ? *current_ : debugLogOnly;
}

}  // namespace platform
