/*
 * Sets libcurl up once per program and gives a transfer handle its certificate, host name and
 * protocol checks.
 */
#include "platform/CurlTransfer.h"

#include <mutex>

namespace platform {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SecureTransfer(CURL* transfer, const std::string& caFile, char* errorText) {
  curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(transfer, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
  if (!caFile.empty()) curl_easy_setopt(transfer, CURLOPT_CAINFO, caFile.c_str());
  // libcurl keeps this pointer, so the buffer must outlive the transfers made with the handle.
  curl_easy_setopt(transfer, CURLOPT_ERRORBUFFER, errorText);
}

}  // namespace platform
