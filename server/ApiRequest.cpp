/*
 * Reads typed values from a parsed request: the body readers share one member lookup and refuse a
 * wrong shape with a 400, while an absent query value is an ordinary empty result.
 */
#include "server/ApiRequest.h"

#include "server/ApiError.h"

namespace services {

namespace {

const nlohmann::json& Member(const nlohmann::json& body, const char* name) {
  // An empty request body arrives as null, so it is refused here too.
  if (!body.is_object()) throw ApiError::BadRequest("the body must be a JSON object");
  auto it = body.find(name);
  if (it == body.end()) throw ApiError::BadRequest(std::string("missing \"") + name + "\"");
  return *it;
}

}  // namespace

const std::string& ApiRequest::String(const char* name) const {
  const nlohmann::json& value = Member(body, name);
  if (!value.is_string()) throw ApiError::BadRequest(std::string("\"") + name + "\" must be a string");
  // The reference points into body and is valid only while the request lives.
  return value.get_ref<const std::string&>();
}

double ApiRequest::Number(const char* name) const {
  const nlohmann::json& value = Member(body, name);
  if (!value.is_number()) throw ApiError::BadRequest(std::string("\"") + name + "\" must be a number");
  return value.get<double>();
}

std::optional<std::string> ApiRequest::Query(const char* name) const {
  if (!http.has_param(name)) return std::nullopt;
  return http.get_param_value(name);
}

}  // namespace services
