#include "platform/ChallengeClient.h"

namespace platform {

namespace {

constexpr const char* kPath = "/sendnotification/resources";

}  // namespace

ChallengeClient::ChallengeClient(ServicesConnection& session, std::string host, int port)
    : session_(session), base_("https://" + std::move(host) + ":" + std::to_string(port)) {}

std::string ChallengeClient::Url(const std::string& topic, const std::string& roomId,
                                 const std::string& opponentId) const {
  return base_ + kPath + ("?topic=" + ServicesConnection::Escape(topic)) + "&roomid=" +
         ServicesConnection::Escape(roomId) + "&opponentid=" + ServicesConnection::Escape(opponentId);
}

ServicesResult ChallengeClient::Send(const std::string& topic, const std::string& roomId,
                                     const std::string& opponentId) {
  ServicesConnection relay(base_, session_.caFile());
  relay.SetToken(session_.Token());
  return relay.Call("GET", Url(topic, roomId, opponentId).substr(base_.size()));
}

}  // namespace platform
