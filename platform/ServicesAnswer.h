#pragma once
// Reading the JSON answer of a services call into a value of the client layer.
#include <optional>
#include <utility>

#include "platform/ServicesConnection.h"

namespace platform {

/// What `read` makes of the body of a successful `reply`; a body it cannot read turns the reply
/// into the failure "bad_answer" with `what` as its error. The reply goes to `result` when given.
template <class T, class Read>
std::optional<T> ReadServicesAnswer(ServicesResult reply, ServicesResult* result, const char* what, Read read) {
  std::optional<T> value;
  if (reply.ok) {
    try {
      value = read(reply.body);
    } catch (const nlohmann::json::exception&) {
      reply.ok = false;
      reply.code = "bad_answer";
      reply.error = what;
    }
  }
  if (result) *result = std::move(reply);
  return value;
}

}  // namespace platform
