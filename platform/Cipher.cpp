/*
 * Wraps OpenSSL's EVP functions for Base64 and AES-256-CBC so that callers deal only in strings
 * and exceptions. Encrypt and Decrypt share one route: NewContext checks the sizes and sets the
 * direction, then RunCipher feeds the whole input through and trims the output. A failed final
 * step is a runtime_error when encrypting but a CipherError when decrypting, where it means bad
 * padding. No state is kept between calls.
 */
#include "platform/Cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace platform {

namespace {

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

bool IsSkippedSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext NewContext(std::string_view key, std::string_view iv, bool encrypt) {
  // OpenSSL gets bare pointers and reads 32 and 16 bytes whatever the strings hold, so a shorter
  // one would be read past its end.
  if (key.size() != Aes256Cbc::kKeySize) throw std::invalid_argument("AES-256 needs a key of 32 bytes");
  if (iv.size() != Aes256Cbc::kBlockSize) throw std::invalid_argument("AES-CBC needs a vector of 16 bytes");
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), Bytes(iv), encrypt ? 1 : 0) != 1)
    throw std::runtime_error("the AES-256-CBC cipher could not be set up");
  return ctx;
}

// Runs the whole of `input` through a set-up context; false when the final step fails.
bool RunCipher(EVP_CIPHER_CTX* ctx, std::string_view input, std::string& out) {
  // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of plain text become 32.
  // The real length is set at the end.
  out.resize(input.size() + Aes256Cbc::kBlockSize);
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  if (EVP_CipherUpdate(ctx, dst, &written, Bytes(input), static_cast<int>(input.size())) != 1) return false;
  int last = 0;
  // When encrypting, this writes the padded last block; when decrypting, it checks and drops the
  // padding. It continues right behind what the update wrote.
  if (EVP_CipherFinal_ex(ctx, dst + written, &last) != 1) return false;
  out.resize(static_cast<std::size_t>(written + last));
  return true;
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  // Every started group of 3 bytes gives 4 characters, and EVP_EncodeBlock also writes a closing
  // NUL. For 5 bytes that is 4 * 2 + 1 = 9, cut to 8 below.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string Base64::Decode(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text)
    if (!IsSkippedSpace(c)) compact.push_back(c);
  // Measured after the spaces are gone, so line breaks do not count towards the length.
  if (compact.size() % 4 != 0) throw Base64Error("Base64 text has a length that is not a multiple of 4");
  std::size_t padding = 0;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    char c = compact[i];
    if (c == '=') {
      // "=" may stand only in the last two places: of 8 characters, at index 6 or 7. Once one is
      // seen, any other character behind it is refused below.
      if (i + 2 < compact.size()) throw Base64Error("Base64 padding stands before the end");
      ++padding;
    } else if (padding > 0 || !IsBase64Char(c)) {
      throw Base64Error("Base64 text holds a character outside the alphabet");
    }
  }
  if (compact.empty()) return {};
  std::string out(compact.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(compact), static_cast<int>(compact.size()));
  if (n < 0) throw Base64Error("Base64 text does not decode");
  // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives n = 3, and taking off 2 leaves the
  // one real byte.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

std::string Aes256Cbc::Encrypt(std::string_view key, std::string_view iv, std::string_view plain) {
  CipherContext ctx = NewContext(key, iv, true);
  std::string out;
  if (!RunCipher(ctx.get(), plain, out)) throw std::runtime_error("AES-256-CBC encryption failed");
  return out;
}

std::string Aes256Cbc::Decrypt(std::string_view key, std::string_view iv, std::string_view cipherText) {
  // Even empty plain text encrypts to one full block of padding, so empty cipher text cannot be
  // genuine output.
  if (cipherText.empty() || cipherText.size() % kBlockSize != 0)
    throw CipherError("cipher text is not a whole number of 16-byte blocks");
  CipherContext ctx = NewContext(key, iv, false);
  std::string out;
  if (!RunCipher(ctx.get(), cipherText, out)) throw CipherError("cipher text has bad padding (wrong key or damaged text)");
  return out;
}

}  // namespace platform
