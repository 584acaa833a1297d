/*
 * Sends one blocking request through a fresh libcurl handle and sorts the result into success,
 * protocol error or connection error. Get is a plain request passed to Send. The handle, header
 * list and error buffer live only for the call; the options set at construction are only read.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {

namespace {

// Must run before the first handle is made; call_once makes threads that arrive together wait
// until the set-up is done.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may deliver a body in several pieces, so each is appended. Returning fewer bytes than
// were given would abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options_(std::move(options)) { InitCurlOnce(); }

HttpResponse CurlHttpClient::Get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return Send(request);
}

HttpResponse CurlHttpClient::Send(const HttpRequest& request) {
  HttpResponse response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    response.error = "libcurl could not start a request";
    return response;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  if (request.method == "GET") {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  } else {
    // POSTFIELDS alone would make this a POST; the custom request replaces just the method's name,
    // so a PUT can carry a body too.
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // libcurl keeps this pointer without copying, so `request.body` must stay unchanged until the
    // transfer ends. The explicit size lets it hold NUL bytes.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
  for (const auto& [name, value] : request.headers) {
    curl_slist* more = curl_slist_append(headers.get(), (name + ": " + value).c_str());
    if (!more) {
      response.error = "libcurl could not add a header";
      return response;
    }
    // Appending to a list returns the same head, so ownership is released first; reset alone would
    // free the list it is about to hold. When appending fails, the old list is still owned and
    // gets freed.
    headers.release();
    headers.reset(more);
  }
  if (headers) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options_.timeoutSeconds);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  if (!options_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);

  CURLcode code = curl_easy_perform(c);
  if (code != CURLE_OK) {
    response.outcome = HttpResponse::Outcome::ConnectionError;
    // libcurl does not fill the buffer for every failure; the general text for the code stands in
    // then.
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    return response;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  // Redirects are not followed, so a 302 ends here as well. The body received stays in the
  // response.
  if (response.status < 200 || response.status > 299) {
    response.outcome = HttpResponse::Outcome::ProtocolError;
    response.error = "HTTP status " + std::to_string(response.status);
    return response;
  }
  response.outcome = HttpResponse::Outcome::Success;
  return response;
}

}  // namespace platform
