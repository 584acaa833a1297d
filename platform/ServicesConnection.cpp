/*
 * Sends JSON requests to one server and turns each outcome into a ServicesResult. Call wraps Send:
 * when the token is refused it runs the renewal hook and sends the request once more. Send builds
 * the request, adds the current token and sorts failures into codes. The mutex covers the token
 * and the hook, not the transfer, so threads do not wait for each other's requests here.
 */
#include "platform/ServicesConnection.h"

namespace platform {

// Trailing slashes go because Send appends the path as it is, and paths such as those of
// ServicesAuth begin with one.
ServicesConnection::ServicesConnection(std::string baseUrl, std::string caFile)
    : baseUrl_(std::move(baseUrl)), http_(CurlHttpClient::Options{std::move(caFile), 15}) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

void ServicesConnection::SetToken(std::string token) {
  std::lock_guard lock(mutex_);
  token_ = std::move(token);
}

bool ServicesConnection::HasToken() const {
  std::lock_guard lock(mutex_);
  return !token_.empty();
}

void ServicesConnection::SetRenewal(std::function<bool()> renew) {
  std::lock_guard lock(mutex_);
  renew_ = std::move(renew);
}

ServicesResult ServicesConnection::Call(const std::string& method, const std::string& path, const nlohmann::json& body) {
  ServicesResult result = Send(method, path, body);
  // Other failures are returned as they are. If the renewal fails, the first refusal stands; the
  // second answer is final, even if refused again.
  if (result.status == 401 && result.code == "invalid_token") {
    std::function<bool()> renew;
    {
      std::lock_guard lock(mutex_);
      // Copied so that it runs unlocked: a renewal calls SetToken, which takes this same
      // non-recursive mutex.
      renew = renew_;
    }
    if (renew && renew()) result = Send(method, path, body);
  }
  return result;
}

ServicesResult ServicesConnection::Send(const std::string& method, const std::string& path, const nlohmann::json& body) {
  ServicesResult result;
  // Tested before anything is sent, so the token does not travel over plain HTTP.
  if (baseUrl_.rfind("https://", 0) != 0) {
    result.code = "connection";
    result.error = "the services address \"" + baseUrl_ + "\" is not an https:// address";
    return result;
  }
  HttpRequest request;
  request.method = method;
  request.url = baseUrl_ + path;
  request.headers.emplace_back("Accept", "application/json");
  if (!body.is_null()) {
    // dump throws when a string is not valid UTF-8.
    try {
      request.body = body.dump();
    } catch (const nlohmann::json::type_error&) {
      result.code = "bad_request";
      result.error = method + " " + path + ": the body holds text that is not UTF-8";
      return result;
    }
    request.headers.emplace_back("Content-Type", "application/json");
  }
  {
    std::lock_guard lock(mutex_);
    if (!token_.empty()) request.headers.emplace_back("Authorization", "Bearer " + token_);
  }
  HttpResponse response = http_.Send(request);
  result.status = response.status;
  if (response.outcome == HttpResponse::Outcome::ConnectionError) {
    result.code = "connection";
    result.error = response.error;
    return result;
  }
  try {
    // Parsed before the status is judged, since error answers carry their code in JSON too. An
    // empty body becomes null and is no failure.
    result.body = response.body.empty() ? nlohmann::json() : nlohmann::json::parse(response.body);
  } catch (const nlohmann::json::parse_error&) {
    result.code = "bad_answer";
    result.error = method + " " + path + ": the answer (status " + std::to_string(response.status) + ") is not JSON";
    return result;
  }
  if (!response.ok()) {
    result.code = "http_error";
    std::string message;
    // Each level is checked for its type, so an answer of another shape keeps "http_error" instead
    // of throwing.
    const nlohmann::json* error = result.body.is_object() && result.body.contains("error") ? &result.body["error"] : nullptr;
    if (error && error->is_object()) {
      if (auto c = error->find("code"); c != error->end() && c->is_string()) result.code = *c;
      if (auto m = error->find("message"); m != error->end() && m->is_string()) message = *m;
    }
    result.error = method + " " + path + ": " + std::to_string(response.status) + " " + result.code +
                   (message.empty() ? "" : ": " + message);
    return result;
  }
  result.ok = true;
  return result;
}

std::string ServicesConnection::Escape(const std::string& text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up give valid digit indexes: the UTF-8 bytes C3 A9 become
  // %C3%A9, and a slash becomes %2F.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kDigits[c >> 4]);
      out.push_back(kDigits[c & 0x0f]);
    }
  }
  return out;
}

}  // namespace platform
