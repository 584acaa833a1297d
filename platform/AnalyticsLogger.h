#pragma once
// Analytics: named events of what the player does, each with at most one named parameter.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace platform {

/// One analytics event.
struct AnalyticsEvent {
  std::string name;                                      // what happened
  std::string parameter;                                 // the parameter's name; empty: none
  std::variant<std::monostate, int, std::string> value;  // the parameter's value
};

/// The event as a JSON object: {"name": ..., "parameters": {<parameter>: <value>}} (the
/// parameters object is empty for an event without one).
nlohmann::ordered_json ToJson(const AnalyticsEvent& event);
/// The event as a line of the debug log.
std::string Describe(const AnalyticsEvent& event);

/// The analytics service. Logging has no result: the game neither waits for the service nor
/// hears of its errors.
class AnalyticsLogger {
 public:
  virtual ~AnalyticsLogger() = default;

  /// Logs the event `name` with no parameter.
  void LogEvent(std::string_view name) { Log(AnalyticsEvent{std::string(name), {}, {}}); }
  /// Logs the event `name` with the int parameter `parameter` = `value`.
  void LogEvent(std::string_view name, std::string_view parameter, int value) {
    Log(AnalyticsEvent{std::string(name), std::string(parameter), value});
  }
  /// Logs the event `name` with the string parameter `parameter` = `value`.
  void LogEvent(std::string_view name, std::string_view parameter, std::string_view value) {
    Log(AnalyticsEvent{std::string(name), std::string(parameter), std::string(value)});
  }

  /// Records one event; must not block the caller.
  virtual void Log(const AnalyticsEvent& event) = 0;

  /// The logger the game uses: the one set, else one that writes only the debug log.
  static AnalyticsLogger& Current();
  /// Makes `logger` the game's logger (not owned; nullptr goes back to the debug log only).
  static void SetCurrent(AnalyticsLogger* logger) { current_ = logger; }

 private:
  static inline AnalyticsLogger* current_ = nullptr;  // the game's logger, owned by the app
};

}  // namespace platform
