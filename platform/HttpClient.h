#pragma once
// A blocking HTTP client behind a small interface; callers run it off the main thread.
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The end of one request.
struct HttpResponse {
  enum class Outcome {
    Success,          // an answer with a 2xx status arrived
    ConnectionError,  // no answer: name lookup, connection, TLS or certificate failure, timeout
    ProtocolError,    // an answer with an error status (not 2xx)
  };
  Outcome outcome = Outcome::ConnectionError;  // how the request ended
  long status = 0;                             // HTTP status code (0 without an answer)
  std::string body;                            // the answer's body
  std::string error;                           // what went wrong, for the log

  bool ok() const { return outcome == Outcome::Success; }
};

/// One request: method, address, headers and body.
struct HttpRequest {
  std::string method = "GET";                              // GET, POST, PUT, DELETE
  std::string url;                                         // http:// or https://
  std::vector<std::pair<std::string, std::string>> headers;  // name, value (never logged)
  std::string body;                                        // sent as is; empty: none
};

/// Sends requests and waits for their answers. Safe to call from several threads at once.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  /// GET on `url` without headers or body; blocks until the answer or the failure.
  virtual HttpResponse Get(const std::string& url) = 0;
};

}  // namespace platform
