#pragma once
// AES-256-CBC with PKCS7 padding and Base64 in the standard alphabet, on OpenSSL.
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Text that is not Base64: a character outside the alphabet, a bad length or bad padding.
class Base64Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Cipher text that does not decrypt: a length that is not a whole number of blocks, or
/// padding that does not check (a wrong key or damaged text).
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Base64 {
/// The standard alphabet with "=" padding, on one line.
std::string Encode(std::string_view bytes);
/// Decodes `text`; spaces, tabs and line breaks inside it are skipped. Throws Base64Error.
std::string Decode(std::string_view text);
}  // namespace Base64

namespace Aes256Cbc {
constexpr std::size_t kKeySize = 32;    // bytes of an AES-256 key
constexpr std::size_t kBlockSize = 16;  // bytes of a block and of the vector
/// Encrypts `plain` with PKCS7 padding. `key` must be 32 bytes and `iv` 16 bytes
/// (std::invalid_argument otherwise).
std::string Encrypt(std::string_view key, std::string_view iv, std::string_view plain);
/// Decrypts and removes the padding; throws CipherError for a bad length or bad padding.
std::string Decrypt(std::string_view key, std::string_view iv, std::string_view cipherText);
}  // namespace Aes256Cbc

}  // namespace platform
