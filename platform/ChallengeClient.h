#pragma once
// The challenge request to the game's notification relay: HTTPS GET on its own port with the
// challenged friend's topic, the room's join code and the challenger's own id.
#include <string>

#include "platform/ServicesConnection.h"
#include "platform/Settings.h"

namespace platform {

/// Sends challenges for the signed-in player of `session` to the notification relay at `host`
/// and `port` (444 unless a setting says otherwise), checking its certificate like the session.
class ChallengeClient {
 public:
  static constexpr int kDefaultPort = 444;
  ChallengeClient(ServicesConnection& session, std::string host, int port = kDefaultPort);
  /// The relay that the settings name: "notificationRelayHost" (empty: the host of the session's
  /// server) and "notificationRelayPort" (444 when missing).
  static ChallengeClient FromSettings(ServicesConnection& session, const Settings& settings);

  /// The request's address: https://<host>:<port>/sendnotification/resources?topic=..&roomid=..&opponentid=..
  /// with the keys in this order and every value percent-encoded.
  std::string Url(const std::string& topic, const std::string& roomId, const std::string& opponentId) const;
  /// Sends the challenge with the session's token and waits for the answer.
  ServicesResult Send(const std::string& topic, const std::string& roomId, const std::string& opponentId);

 private:
  ServicesConnection& session_;  // the player's session (token and trusted certificates)
  std::string base_;             // https://<host>:<port>
};

}  // namespace platform
