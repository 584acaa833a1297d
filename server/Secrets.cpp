/*
 * Wraps OpenSSL's random generator, SHA-256 and constant-time comparison, and writes bytes as
 * lower-case hex, the form IsHex accepts. A failing generator or digest throws, so no caller
 * receives unfilled bytes as a secret.
 */
#include "server/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace services {

namespace {

std::string ToHex(const unsigned char* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // The high half goes first, so the byte 0x3a becomes "3a".
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0x0f]);
  }
  return out;
}

void Fill(unsigned char* data, std::size_t size) {
  if (RAND_bytes(data, static_cast<int>(size)) != 1) throw std::runtime_error("the random generator failed");
}

}  // namespace

std::string Secrets::RandomHex(std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  Fill(data.data(), data.size());
  return ToHex(data.data(), data.size());
}

// The bound must be above 0, because it is used as a divisor.
unsigned Secrets::RandomBelow(unsigned bound) {
  // Rejection keeps the draw uniform.
  const unsigned limit = 0xffffffffu - 0xffffffffu % bound;
  // For a bound of 10 the limit is 4294967290: the five values from there up are drawn again, as
  // they would favour the remainders 0 to 4.
  for (;;) {
    unsigned value = 0;
    Fill(reinterpret_cast<unsigned char*>(&value), sizeof value);
    if (value < limit) return value % bound;
  }
}

std::string Secrets::Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return ToHex(digest, size);
}

bool Secrets::IsHex(std::string_view text, std::size_t length) {
  if (text.size() != length) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool Secrets::Equal(std::string_view a, std::string_view b) {
  // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace services
