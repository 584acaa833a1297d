/*
 * Builds refusals that are thrown as exceptions: the message is handed to std::runtime_error, so
 * body() reads it back through what() and puts it beside the code, while the status stays out of
 * the JSON.
 */
#include "server/ApiError.h"

namespace services {

ApiError::ApiError(int status, std::string code, const std::string& message)
    : std::runtime_error(message), status_(status), code_(std::move(code)) {}

nlohmann::json ApiError::body() const { return {{"error", {{"code", code_}, {"message", what()}}}}; }

ApiError ApiError::BadRequest(const std::string& message) { return ApiError(400, "bad_request", message); }

ApiError ApiError::Forbidden(const std::string& message) { return ApiError(403, "forbidden", message); }

ApiError ApiError::NotFound(const std::string& message) { return ApiError(404, "not_found", message); }

}  // namespace services
