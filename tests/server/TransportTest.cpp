/*
 * Checks what a client meets when it talks to the services server over HTTPS: the time answer, the
 * certificate and its key file, and the JSON errors for refused requests. Most tests change the
 * fixture's options, call Start and then send requests through a ServicesConnection, so an option
 * has to be set before Start. Restart tests destroy the server and call Start again on the same
 * data folder, which shows what is kept on disk. The TimeService test needs no server and calls
 * the answer function directly.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <regex>

#include "core/WorldTime.h"
#include "server/ServerFixture.h"
#include "server/time/TimeService.h"

namespace {

using wgtest::ServerFixture;

class Transport : public ServerFixture {};

// The mask drops the file type and keeps the permission bits. If stat fails, the check is recorded
// as a failure and the zeroed struct makes the result 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

// The result is null when the file cannot be opened or holds no readable PEM certificate, so
// callers assert it before use. X509_free is the deleter because OpenSSL allocates the object.
std::unique_ptr<X509, decltype(&X509_free)> ReadCertificate(const std::string& path) {
  std::unique_ptr<X509, decltype(&X509_free)> certificate(nullptr, &X509_free);
  if (FILE* file = std::fopen(path.c_str(), "r")) {
    certificate.reset(PEM_read_X509(file, nullptr, nullptr, nullptr));
    std::fclose(file);
  }
  return certificate;
}

TEST_F(Transport, TheTimeAnswersInTheFormTheGameClockReads) {
  Start();
  platform::ServicesConnection connection(server->url(), server->certificatePath());
  platform::ServicesResult result = connection.Call("GET", "/api/timezone/Asia/Colombo");
  ASSERT_TRUE(result.ok) << result.error;
  const std::string datetime = result.body.at("datetime");
  // The fraction must have exactly six digits and the offset must be +05:30, even when the
  // fraction ends in zeros.
  EXPECT_TRUE(std::regex_match(datetime, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6}\+05:30)"))) << datetime;
  std::optional<DateTime> parsed = WorldTime::ParseDateTime(datetime);
  ASSERT_TRUE(parsed);
  // The tick difference divided by TicksPerSecond is a gap in seconds. The five seconds allowed
  // below leave room for a slow request, in either direction.
  const double gap = static_cast<double>(parsed->Ticks() - WorldTime::MachineZoneNow().Ticks()) /
                     static_cast<double>(DateTime::TicksPerSecond);
  EXPECT_LT(std::abs(gap), 5.0);
}

TEST(TimeService, ShiftsUniversalTimeByFiveAndAHalfHoursAcrossTheDate) {
  // 2024-05-01 20:00:00.25 UTC is 2024-05-02 01:30:00.25 in Colombo.
  auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1714593600)) + std::chrono::milliseconds(250);
  // The instant is passed in, so the result does not depend on the clock. 250 milliseconds must
  // come out padded as .250000.
  EXPECT_EQ(services::TimeService::Answer(now).at("datetime"), "2024-05-02T01:30:00.250000+05:30");
}

TEST_F(Transport, MakesACertificateForTheLoopbackNamesAndTheHostWithAPrivateKey) {
  options.hostName = "game.example";
  Start();
  // Only the owner may read or write the private key.
  EXPECT_EQ(ModeOf(options.dataFolder + "/services-key.pem"), 0600u);
  auto certificate = ReadCertificate(server->certificatePath());
  ASSERT_TRUE(certificate);
  // X509_check_host returns 1 for a match, 0 for none and a negative number on error, so the
  // checks compare with 1 instead of testing for non-zero. The last one shows that the certificate
  // does not match just any name.
  EXPECT_EQ(X509_check_host(certificate.get(), "game.example", 0, 0, nullptr), 1);
  EXPECT_EQ(X509_check_host(certificate.get(), "localhost", 0, 0, nullptr), 1);
  EXPECT_EQ(X509_check_ip_asc(certificate.get(), "127.0.0.1", 0), 1);
  EXPECT_NE(X509_check_host(certificate.get(), "other.example", 0, 0, nullptr), 1);
}

TEST_F(Transport, MakesANewCertificateWhenTheHostNameChanges) {
  options.hostName = "a.example";
  Start();
  // The first server must be gone before the second starts on the same data folder.
  server.reset();
  options.hostName = "b.example";
  Start();
  auto certificate = ReadCertificate(server->certificatePath());
  ASSERT_TRUE(certificate);
  EXPECT_EQ(X509_check_host(certificate.get(), "b.example", 0, 0, nullptr), 1);
  // The loopback address is used so that nothing has to resolve b.example.
  platform::ServicesConnection loopback("https://127.0.0.1:" + std::to_string(server->port()), server->certificatePath());
  EXPECT_TRUE(loopback.Call("GET", "/api/timezone/Asia/Colombo").ok);  // the new key serves the new certificate
}

TEST_F(Transport, KeepsItsCertificateAcrossRestarts) {
  auto contents = [](const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  Start();
  const std::string before = contents(server->certificatePath());
  server.reset();
  Start();
  // A file that cannot be opened reads as an empty string, so without this check two missing
  // certificates would count as equal.
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(contents(server->certificatePath()), before);
}

TEST_F(Transport, AnUntrustedCertificateIsRefusedByTheClient) {
  Start();
  platform::ServicesConnection untrusting(server->url(), "");
  platform::ServicesResult result = untrusting.Call("GET", "/api/timezone/Asia/Colombo");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.code, "connection");
  // Plain HTTP sent to the TLS port must also end as a connection error, even though this client
  // has the right certificate.
  platform::ServicesConnection plain("http://127.0.0.1:" + std::to_string(server->port()), server->certificatePath());
  EXPECT_EQ(plain.Call("GET", "/api/timezone/Asia/Colombo").code, "connection");
}

TEST_F(Transport, RefusesAnOversizedBodyWithAJsonError) {
  options.maxRequestBytes = 1024;
  Start();
  auto connection = Connect();
  // The credential alone is 4096 bytes, four times the limit set above.
  platform::ServicesResult result =
      connection->Call("POST", "/api/auth/anonymous", {{"credential", std::string(4096, 'a')}});
  EXPECT_EQ(result.status, 413);
  EXPECT_EQ(result.code, "too_large");
}

TEST_F(Transport, RefusesABurstOverTheRateWithAJsonError) {
  // At this rate one more request is earned in 1000 seconds, so during the test only the burst
  // counts: three calls pass and the fourth is refused.
  options.requestsPerSecond = 0.001;
  options.requestBurst = 3;
  Start();
  auto connection = Connect();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(connection->Call("GET", "/api/timezone/Asia/Colombo").ok) << i;
  platform::ServicesResult refused = connection->Call("GET", "/api/timezone/Asia/Colombo");
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.code, "rate_limited");
}

TEST_F(Transport, AnswersUnknownRoutesAndBadBodiesWithJsonErrors) {
  Start();
  auto connection = Connect();
  EXPECT_EQ(connection->Call("GET", "/api/nothing").code, "not_found");
  // A hundred nested arrays are valid JSON, so the client can send them, but the server must
  // answer 400. The next check sends a number where the credential should be text.
  platform::ServicesResult deep = connection->Call("POST", "/api/auth/anonymous", nlohmann::json::parse(
      std::string(100, '[') + std::string(100, ']')));
  EXPECT_EQ(deep.status, 400);
  EXPECT_EQ(connection->Call("POST", "/api/auth/anonymous", {{"credential", 5}}).status, 400);
}

}  // namespace
