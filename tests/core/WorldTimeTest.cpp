#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/ProgressFixture.h"
#include "core/WorldTime.h"
#include "engine/Time.h"
#include "platform/CurlHttpClient.h"
#include "support/FakeTimeService.h"
#include "support/Harness.h"
#include "support/MachineZone.h"

namespace {

using wgtest::FakeTimeService;

const std::string kAnswer = R"({"datetime":"2024-05-01T16:20:11.987+05:30","week_number":"18"})";

// Lines of `level` about the time service logged so far.
int TimeServiceLines(engine::LogLevel level) {
  int n = 0;
  for (const engine::LogLine& l : engine::LogCapture::Lines())
    n += l.level == level && l.message.find("Time service") != std::string::npos;
  return n;
}

TEST(WorldTime, ParseDateTimeTakesTheDateAndTheFirstTimeOfDay) {
  struct Case { const char* text; std::optional<DateTime> value; };
  const Case cases[] = {
      {"2024-05-01T16:20:11.987+05:30", DateTime(2024, 5, 1, 16, 20, 11)},
      {"2024-05-01 at 07:08:09 and 10:11:12", DateTime(2024, 5, 1, 7, 8, 9)},
      {"x2024-05-01T16:20:11", std::nullopt},
      {"2024-05-01", std::nullopt},
      {"2024-02-30T00:00:00", std::nullopt},
  };
  for (const Case& c : cases) {
    auto value = WorldTime::ParseDateTime(c.text);
    EXPECT_EQ(value, c.value) << c.text;
    if (value) {
      EXPECT_EQ(value->Kind(), DateTimeKind::Unspecified);
    }
  }
  EXPECT_EQ(DateTime(1, 1, 2).Ticks() / static_cast<double>(DateTime::TicksPerMinute), 1440.0);
}

TEST(WorldTime, RetriesEverySecondUntilTheServiceAnswersThenRaisesGetDateOnce) {
  FakeTimeService service({{500, "busy"}, {404, "no such zone"}, {200, "not json"}, {200, kAnswer}});
  wgtest::UseTestSettings(service.url());
  wgtest::Harness h;
  h.LoadScene([](engine::World& w) { w.CreateObject("WorldTime")->AddComponent<WorldTime>(); });
  WorldTime& clock = *WorldTime::Instance;
  EXPECT_FALSE(clock.getIsload());

  // Game time stands still at time scale 0, and with it the retries.
  ASSERT_TRUE(h.StepUntilReal([&] { return service.requests() == 1; }));
  engine::Time::SetTimeScale(0.0f);
  h.StepSeconds(2.0);
  EXPECT_EQ(service.requests(), 1);
  engine::Time::SetTimeScale(1.0f);

  double gameTimeBefore = engine::Time::time();
  ASSERT_TRUE(h.StepUntilReal([&] { return clock.getIsload(); }, std::chrono::seconds(20)));
  EXPECT_EQ(service.requests(), 4);
  EXPECT_GE(engine::Time::time() - gameTimeBefore, 3.0);  // a second of game time before each retry
  EXPECT_TRUE(clock.IsTimeLodaed);
  // The first failure and the recovery are logged, not every try.
  EXPECT_EQ(TimeServiceLines(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Warning, "HTTP status 500"));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Info, "Time service answered after 3 failed tries"));

  // The base is the answer's wall clock without a zone, plus the real time since the start.
  DateTime now = clock.GetCurrentDateTime();
  EXPECT_EQ(now.Kind(), DateTimeKind::Unspecified);
  auto since = static_cast<double>(static_cast<float>(engine::Time::realtimeSinceStartup()));
  EXPECT_EQ(now, DateTime(2024, 5, 1, 16, 20, 11).AddSeconds(since));
  EXPECT_DOUBLE_EQ(clock.GetMin(), static_cast<double>(now.Ticks()) / DateTime::TicksPerMinute);

  // GetDate waits for its first subscriber, then comes once.
  h.Step(5);
  std::vector<double> dates;
  clock.GetDate.Subscribe([&](engine::Object* sender, double minutes) {
    EXPECT_EQ(sender, &clock);
    dates.push_back(minutes);
  });
  h.Step(30);
  ASSERT_EQ(dates.size(), 1u);
  EXPECT_NEAR(dates[0], clock.GetMin(), 1.0);
  EXPECT_EQ(service.requests(), 4);  // nothing fetches again after a success
}

TEST(WorldTime, BeforeTheServiceAnswersItIsTheMachinesUniversalTimePlusFiveThirty) {
  wgtest::MachineZone zone("WGT+3");  // a machine three hours west of universal time
  FakeTimeService service({{500, "busy"}, {200, wgtest::ColomboAnswer(wgtest::ColomboNow())}});
  wgtest::UseTestSettings(service.url());
  wgtest::Harness h;
  h.LoadScene([](engine::World& w) { w.CreateObject("WorldTime")->AddComponent<WorldTime>(); });
  h.Step();
  WorldTime& clock = *WorldTime::Instance;
  ASSERT_FALSE(clock.getIsload());
  auto minutes = [](const DateTime& t) { return static_cast<double>(t.Ticks()) / DateTime::TicksPerMinute; };
  const double sinceStart = engine::Time::realtimeSinceStartup() / 60.0;
  EXPECT_NEAR(clock.GetMin(), minutes(wgtest::ColomboNow()) + sinceStart, 0.05);

  // The answer goes on from the same base: no jump of hours when the service comes in.
  double before = clock.GetMin();
  double realBefore = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(h.StepUntilReal([&] { return clock.getIsload(); }, std::chrono::seconds(10)));
  double passed = (engine::Time::realtimeSinceStartup() - realBefore) / 60.0;
  EXPECT_NEAR(clock.GetMin() - before, passed, 0.05);
}

// Sends each request on and counts it.
class CountingClient final : public platform::HttpClient {
 public:
  platform::HttpResponse Get(const std::string& url) override {
    ++requests;
    return inner.Get(url);
  }
  platform::CurlHttpClient inner;   // does the work
  std::atomic<int> requests{0};     // requests sent
};

TEST(WorldTime, KeepsTryingEverySecondWhileNothingListensAndSaysSoOnce) {
  // A loopback port that was free a moment ago and that nobody listens on.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t length = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
  int port = ntohs(addr.sin_port);
  ::close(fd);
  wgtest::UseTestSettings("http://127.0.0.1:" + std::to_string(port));
  auto client = std::make_shared<CountingClient>();
  wgtest::Harness h;
  h.LoadScene([client](engine::World& w) { w.CreateObject("WorldTime")->AddComponent<WorldTime>(client); });
  h.StepUntilReal([] { return false; }, std::chrono::milliseconds(2500));
  EXPECT_FALSE(WorldTime::Instance->getIsload());
  EXPECT_GE(client->requests, 3);
  EXPECT_EQ(TimeServiceLines(engine::LogLevel::Warning), 1);
}

TEST(WorldTime, ASecondCopyDestroysItself) {
  FakeTimeService service({{200, kAnswer}});
  wgtest::UseTestSettings(service.url());
  wgtest::Harness h;
  h.LoadScene([](engine::World& w) {
    w.CreateObject("WorldTime")->AddComponent<WorldTime>();
    w.CreateObject("WorldTime 2")->AddComponent<WorldTime>();
  });
  ASSERT_TRUE(h.StepUntilReal([] { return WorldTime::Instance->getIsload(); }));
  EXPECT_EQ(h.world().FindObjectsOfType<WorldTime>().size(), 1u);
  EXPECT_EQ(service.requests(), 1);
}

}  // namespace
