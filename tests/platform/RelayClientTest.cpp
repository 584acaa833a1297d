#include <gtest/gtest.h>

#include "platform/RelayClient.h"

namespace {

// The relay is reached on the host of the services address when the allocation names none.
TEST(RelayClient, TheRelayHostIsTheHostOfTheServicesAddress) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://127.0.0.1:8443", "127.0.0.1"},
      {"https://games.example.org/api", "games.example.org"},
      {"https://[::1]:8443", "::1"},
      {"https://localhost", "localhost"},
  };
  for (const auto& [url, host] : cases) EXPECT_EQ(platform::RelayClient::HostOf(url), host) << url;
}

}  // namespace
