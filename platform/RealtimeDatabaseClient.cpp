#include "platform/RealtimeDatabaseClient.h"

namespace platform {

RealtimeDatabaseClient::RealtimeDatabaseClient(ServicesConnection& connection) : connection_(connection) {}

std::string RealtimeDatabaseClient::Address(const std::string& path) {
  // Each segment is escaped on its own; the slashes between them stay.
  std::string address = "/api/database/";
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    address += ServicesConnection::Escape(path.substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) return address;
    address += '/';
    start = slash + 1;
  }
}

std::optional<std::string> RealtimeDatabaseClient::GetRawJsonValue(const std::string& path, ServicesResult* result) {
  ServicesResult reply = connection_.Call("GET", Address(path));
  std::optional<std::string> value;
  if (reply.ok) value = reply.body.dump();
  if (result) *result = std::move(reply);
  return value;
}

ServicesResult RealtimeDatabaseClient::SetRawJsonValue(const std::string& path, const std::string& json) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error&) {
    ServicesResult refused;
    refused.code = "bad_request";
    refused.error = "the value for " + path + " is not JSON";
    return refused;
  }
  // A null value goes as an empty body, which the server reads as null: the path is cleared.
  return connection_.Call("PUT", Address(path), value);
}

}  // namespace platform
