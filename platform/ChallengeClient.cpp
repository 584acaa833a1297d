/*
 * Works out the relay's address and sends a challenge there as a GET whose data is all in the
 * query string. FromSettings picks host and port, the constructor joins them into `base_`, and Url
 * adds the path and the escaped values. Send opens a connection of its own for each challenge and
 * copies the session's token at that moment.
 */
#include "platform/ChallengeClient.h"

#include "engine/Log.h"

namespace platform {

namespace {

constexpr const char* kPath = "/sendnotification/resources";

}  // namespace

ChallengeClient::ChallengeClient(ServicesConnection& session, std::string host, int port)
    : session_(session), base_("https://" + std::move(host) + ":" + std::to_string(port)) {}

ChallengeClient ChallengeClient::FromSettings(ServicesConnection& session, const Settings& settings) {
  std::string host = settings.GetString("notificationRelayHost", "");
  const std::string& base = session.baseUrl();  // https://<host>[:port][/...] of the services server
  if (host.empty() && base.find("://") != std::string::npos) {
    // With the scheme cut off, the host ends at the first ':' or '/': "relay:8443/api" gives
    // "relay". With neither, the whole rest is the host.
    std::string rest = base.substr(base.find("://") + 3);
    host = rest.substr(0, rest.find_first_of(":/"));
  }
  const nlohmann::json& port = settings.values().contains("notificationRelayPort")
                                   ? settings.values()["notificationRelayPort"]
                                   : nlohmann::json(kDefaultPort);
  // The type is tested first because get<int> throws on a string; a bad value then falls back to
  // the default port instead of stopping the game.
  const bool valid = port.is_number_integer() && port.get<int>() > 0 && port.get<int>() <= 65535;
  if (!valid) engine::Debug::LogError("the setting notificationRelayPort is not a port number; using {}", kDefaultPort);
  return ChallengeClient(session, host, valid ? port.get<int>() : kDefaultPort);
}

std::string ChallengeClient::Url(const std::string& topic, const std::string& roomId,
                                 const std::string& opponentId) const {
  return base_ + kPath + ("?topic=" + ServicesConnection::Escape(topic)) + "&roomid=" +
         ServicesConnection::Escape(roomId) + "&opponentid=" + ServicesConnection::Escape(opponentId);
}

ServicesResult ChallengeClient::Send(const std::string& topic, const std::string& roomId,
                                     const std::string& opponentId) {
  ServicesConnection relay(base_, session_.caFile());
  relay.SetToken(session_.Token());
  // Call takes the path behind the connection's base, so the base is cut off the full address
  // again.
  return relay.Call("GET", Url(topic, roomId, opponentId).substr(base_.size()));
}

}  // namespace platform
