#pragma once
// The HTTP client on libcurl, with certificate validation always on.
#include <string>

#include "platform/HttpClient.h"

namespace platform {

/// HTTP and HTTPS through libcurl. Server certificates and host names are always checked.
class CurlHttpClient final : public HttpClient {
 public:
  struct Options {
    std::string caFile;          // extra trusted certificates (PEM); empty: the system's store
    long timeoutSeconds = 15;    // whole-request limit
  };
  CurlHttpClient();
  explicit CurlHttpClient(Options options);

  HttpResponse Get(const std::string& url) override;
  /// Any request; blocks until the answer or the failure.
  HttpResponse Send(const HttpRequest& request);

 private:
  Options options_;  // set at construction
};

}  // namespace platform
