/*
 * Sends topic changes as POST requests over a borrowed connection, which must outlive this client,
 * and returns the backend's answer as is.
 */
#include "platform/PushClient.h"

namespace platform {

PushClient::PushClient(ServicesConnection& connection) : connection_(connection) {}

ServicesResult PushClient::SubscribeTopic(const std::string& topic) {
  return connection_.Call("POST", "/api/push/subscribe", {{"topic", topic}});
}

ServicesResult PushClient::UnsubscribeTopic(const std::string& topic) {
  return connection_.Call("POST", "/api/push/unsubscribe", {{"topic", topic}});
}

}  // namespace platform
