/*
 * Runs the standalone server and two relay peers as child processes and judges them by the lines
 * they print and by their exit status. The order of steps matters: the server's banner supplies
 * the address and certificate for both peers, and the host must be waiting before the client
 * starts. Both peers must report that they are done before their output is compared.
 */
#include <gtest/gtest.h>

#include <regex>

#include "server/ChildProcess.h"
#include "server/ServerFixture.h"

namespace {

using wgtest::ChildProcess;
using wgtest::TempFolder;

// Two players' processes meet through quick join on a standalone server and exchange datagrams
// through its relay, both ways.
TEST(TwoProcessMatch, TwoClientsMeetThroughQuickJoinAndExchangeRelayDatagrams) {
  TempFolder serverData, hostData, clientData;
  // Port 0 lets the system pick free ports, so the test can learn the real address only from the
  // banner.
  ChildProcess server({WG_SERVICES_PROGRAM, "--data", serverData.path(), "--port", "0", "--relay-port", "0"});
  ASSERT_TRUE(server.started());
  const auto banner = server.ReadUntil("wallguard-services: listening on ");
  ASSERT_TRUE(banner);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(*banner, match, std::regex(R"(listening on (\S+) .*games trust (\S+)$)"))) << *banner;
  const std::string url = match[1], certificate = match[2];

  std::vector<std::string> hostLines, clientLines;
  ChildProcess host({WG_RELAY_PEER, url, certificate, hostData.path(), "5"});
  // A client started earlier could find no open lobby and become a second host.
  ASSERT_TRUE(host.ReadUntil("waiting for an opponent", &hostLines)) << ::testing::PrintToString(hostLines);
  ChildProcess client({WG_RELAY_PEER, url, certificate, clientData.path(), "5"});

  ASSERT_TRUE(client.ReadUntil("done:", &clientLines)) << ::testing::PrintToString(clientLines);
  ASSERT_TRUE(host.ReadUntil("done:", &hostLines)) << ::testing::PrintToString(hostLines);
  EXPECT_EQ(host.Wait(), 0);
  EXPECT_EQ(client.Wait(), 0);

  auto has = [](const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
  };
  // The first line a peer prints is "signed in as " plus its player id, so cutting the prefix
  // leaves the id.
  const std::string hostId = hostLines.front().substr(std::string("signed in as ").size());
  EXPECT_TRUE(std::any_of(clientLines.begin(), clientLines.end(), [&](const std::string& line) {
    return line.rfind("client of lobby ", 0) == 0 && line.ends_with(" hosted by " + hostId);
  })) << ::testing::PrintToString(clientLines);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(has(clientLines, "received datagram " + std::to_string(i) + " from the host"));
    EXPECT_TRUE(has(hostLines, "received datagram " + std::to_string(i) + " from the client"));
  }
  // SIGTERM must lead to an orderly exit with status 0. A process killed by the signal would make
  // WIFEXITED false.
  server.Signal(SIGTERM);
  const int status = server.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
