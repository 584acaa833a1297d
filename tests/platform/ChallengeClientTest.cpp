/*
 * Checks how ChallengeClient picks the relay's host and port from the settings, with the services
 * connection as the fallback, and how it builds the notification URL from them.
 */
#include <gtest/gtest.h>

#include "platform/ChallengeClient.h"

using platform::ChallengeClient;
using platform::ServicesConnection;
using platform::Settings;

namespace {

TEST(ChallengeClient, FindsTheRelayFromTheSettingsAndEncodesEveryValue) {
  // Only the host of this address is reused: with no settings, the port 8443 gives way to 444.
  ServicesConnection session("https://games.example:8443", "");
  struct Case {
    const char* what;
    nlohmann::json settings;
    const char* base;
  };
  const Case cases[] = {
      {"no settings: the services host, port 444", nlohmann::json::object(), "https://games.example:444"},
      {"a host and a port", {{"notificationRelayHost", "relay.example"}, {"notificationRelayPort", 4444}},
       "https://relay.example:4444"},
      {"an empty host: the services host", {{"notificationRelayHost", ""}, {"notificationRelayPort", 9444}},
       "https://games.example:9444"},
      {"a port that is no port: 444", {{"notificationRelayPort", "x"}}, "https://games.example:444"},
  };
  for (const Case& c : cases) {
    ChallengeClient client = ChallengeClient::FromSettings(session, Settings(c.settings));
    EXPECT_EQ(client.Url("t", "r", "o"), std::string(c.base) + "/sendnotification/resources?topic=t&roomid=r&opponentid=o")
        << c.what;
  }
  // Unescaped, the & in "x&y=z" would start a new query parameter. The ~ stays as it is because
  // URLs allow it unescaped, while the / after it becomes %2F.
  ChallengeClient client(session, "h", 444);
  EXPECT_EQ(client.Url("a b", "x&y=z", "~1/"),
            "https://h:444/sendnotification/resources?topic=a%20b&roomid=x%26y%3Dz&opponentid=~1%2F");
}

}  // namespace
