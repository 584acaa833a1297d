#pragma once
// What every libcurl transfer of the game shares: one global set-up, and the checks that keep a
// transfer to the addresses and certificates it was meant for.
#include <curl/curl.h>

#include <string>

namespace platform {

/// Sets libcurl up for the whole program, once, however many threads ask.
void InitCurlOnce();

/// Makes `transfer` verify the peer's certificate (against `caFile` too when it is set) and its
/// host name, speak only HTTP(S), never raise signals, and write its errors into `errorText`
/// (CURL_ERROR_SIZE bytes).
void SecureTransfer(CURL* transfer, const std::string& caFile, char* errorText);

}  // namespace platform
