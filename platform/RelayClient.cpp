/*
 * Asks the backend for a relay allocation, new or found by join code, and turns the JSON answer
 * into a RelayAllocation. The two requests differ only in path and body and share one reader,
 * which also fills the endpoint.
 */
#include "platform/RelayClient.h"

#include "platform/ServicesAnswer.h"

namespace platform {

RelayClient::RelayClient(ServicesConnection& connection) : connection_(connection) {}

std::optional<RelayAllocation> RelayClient::CreateAllocation(int maxConnections, ServicesResult* result) {
  return Allocation(connection_.Call("POST", "/api/relay/allocations", {{"maxConnections", maxConnections}}), result);
}

std::optional<RelayAllocation> RelayClient::JoinAllocation(const std::string& joinCode, ServicesResult* result) {
  return Allocation(connection_.Call("POST", "/api/relay/join", {{"joinCode", joinCode}}), result);
}

std::string RelayClient::HostOf(const std::string& url) {
  const auto scheme = url.find("://");
  std::string rest = scheme == std::string::npos ? url : url.substr(scheme + 3);
  if (!rest.empty() && rest.front() == '[') {
    const auto close = rest.find(']');
    return close == std::string::npos ? "" : rest.substr(1, close - 1);
  }
  return rest.substr(0, rest.find_first_of(":/?#"));
}

std::optional<RelayAllocation> RelayClient::Allocation(ServicesResult reply, ServicesResult* result) const {
  return ReadServicesAnswer<RelayAllocation>(
      std::move(reply), result, "the relay service's answer is not an allocation", [this](const nlohmann::json& json) {
        RelayAllocation a;
        a.allocationId = json.at("allocationId");
        a.joinCode = json.at("joinCode");
        a.maxConnections = json.at("maxConnections");
        a.hostMemberId = json.at("hostMemberId");
        a.connectionType = json.at("connectionType");
        const std::string host = json.at("relay").at("host");
        // An empty host means the relay shares the backend's host. The allocation id is reused
        // here, so it must be read first.
        a.endpoint = {host.empty() ? HostOf(connection_.baseUrl()) : host, json.at("relay").at("port"),
                      a.allocationId, json.at("memberId"), json.at("key")};
        return a;
      });
}

}  // namespace platform
