/*
 * Runs a clock from a base time plus the engine's seconds since start. Start launches Fetch, which
 * asks the time service in the background, parses the answer and replaces the base; a failed try
 * waits and hands over to a new Fetch. Until an answer comes the machine's clock is the base, so
 * the getters already return a time. On success the base and the flags are set first and the event
 * goes out last.
 */
#include "core/WorldTime.h"

#include <nlohmann/json.hpp>

#include <regex>

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/Task.h"
#include "engine/Time.h"
#include "platform/CurlHttpClient.h"
#include "platform/Settings.h"

namespace {

// The lambda holds its own copies of client and url, so the background work does not rely on the
// routine that started it.
engine::Task<platform::HttpResponse> GetAsync(std::shared_ptr<platform::HttpClient> client, std::string url) {
  // The awaiter is named: g++ 12 destroys a temporary one twice inside co_await.
  auto work = engine::RunInBackground([client, url] { return client->Get(url); });
  platform::HttpResponse response = co_await work;
  co_return response;
}

std::shared_ptr<platform::HttpClient> DefaultClient() {
  platform::CurlHttpClient::Options options;
  options.caFile = platform::Settings::Current().GetString("tlsCaFile", "");
  return std::make_shared<platform::CurlHttpClient>(options);
}

}  // namespace

WorldTime::WorldTime(std::shared_ptr<platform::HttpClient> client)
    : client_(std::move(client)), _currentDateTime(MachineZoneNow()) {}

// For example, 20:00 universal time reads as 01:30 on the next day.
DateTime WorldTime::MachineZoneNow() { return DateTime(DateTime::UtcNow().Ticks() + kZoneOffsetTicks); }

void WorldTime::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

void WorldTime::Start() {
  // Only the copy held in Instance fetches; another would send requests of its own.
  if (Instance != this) return;
  if (!client_) client_ = DefaultClient();
  StopCoroutine(co);
  co = StartCoroutine(Fetch());
}

std::string WorldTime::RequestUrl() const {
  // kRequestPath begins with a slash, so slashes at the end of the setting are cut to leave
  // exactly one.
  std::string base = platform::Settings::Current().GetString("timeServiceUrl");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + std::string(kRequestPath);
}

DateTime WorldTime::GetCurrentDateTime() const {
  // The seconds since start are single precision, as the engine's real-time clock reports them.
  auto seconds = static_cast<float>(engine::Time::realtimeSinceStartup());
  return _currentDateTime.AddSeconds(static_cast<double>(seconds));
}

double WorldTime::GetMin() const {
  return static_cast<double>(GetCurrentDateTime().Ticks()) / static_cast<double>(DateTime::TicksPerMinute);
}

std::optional<DateTime> WorldTime::ParseDateTime(std::string_view datetime) {
  static const std::regex date(R"(^(\d{4})-(\d{2})-(\d{2}))");
  // The first match counts: T07:08:09.5+05:30 gives 07:08:09, without the fraction and the offset.
  static const std::regex time(R"((\d{2}):(\d{2}):(\d{2}))");
  std::string text(datetime);
  std::smatch d, t;
  if (!std::regex_search(text, d, date) || !std::regex_search(text, t, time)) return std::nullopt;
  // The patterns check only for digits, so a month of 13 gets this far; std::invalid_argument ends
  // as no result.
  try {
    return DateTime(std::stoi(d[1]), std::stoi(d[2]), std::stoi(d[3]), std::stoi(t[1]), std::stoi(t[2]),
                    std::stoi(t[3]));
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

engine::Routine WorldTime::Fetch() {
  engine::Task<platform::HttpResponse> request = GetAsync(client_, RequestUrl());
  co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
  platform::HttpResponse response;
  std::string failure;
  try {
    response = request.Get();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  std::optional<DateTime> answer;
  if (failure.empty() && !response.ok()) failure = response.error;
  if (failure.empty()) {
    TimeData data;
    try {
      nlohmann::json body = nlohmann::json::parse(response.body);
      data.datetime = body.at("datetime").get<std::string>();
      // A week_number that is missing or no string is skipped, whereas such a datetime throws and
      // fails the try.
      if (auto week = body.find("week_number"); week != body.end() && week->is_string()) data.week_number = *week;
    } catch (const nlohmann::json::exception& e) {
      failure = std::string("the answer is not the expected JSON: ") + e.what();
    }
    if (failure.empty()) {
      answer = ParseDateTime(data.datetime);
      if (!answer) failure = "the answer's datetime holds no date and time: " + data.datetime;
    }
  }
  if (!answer) {
    // The retries go on every second; only the first failure of a run of them is logged.
    if (failedTries_++ == 0) engine::Debug::LogWarning("Time service: {}; trying again every second", failure);
    co_await engine::WaitForSeconds{1.0};
    // Keeps this run's handle before co takes the successor's, so that the stop below ends this
    // run and not the new one.
    engine::RoutineHandle self = co;
    co = StartCoroutine(Fetch());
    StopCoroutine(self);
    co_return;
  }
  if (failedTries_ > 0)
    engine::Debug::Log("Time service answered after {} failed tries", failedTries_);
  else
    engine::Debug::Log("Time service answered");
  failedTries_ = 0;
  _currentDateTime = *answer;
  IsTimeLodaed = true;
  isload = true;
  // Holds the event back until someone listens, as a subscriber that came later would miss it.
  co_await engine::WaitUntil{[this] { return GetDate.HasSubscribers(); }};
  GetDate.Raise(this, GetMin());
}
