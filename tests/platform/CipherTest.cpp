/*
 * Checks Base64 and AES-256-CBC against known values and against input they must reject. Binary
 * test data is written as hex and turned into byte strings by FromHex, since both classes take and
 * return bytes in std::string.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Cipher.h"

using namespace platform;

namespace {

// Takes two digits per byte, so the text needs an even length: "603d" gives the bytes 0x60 and
// 0x3d.
std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

TEST(Base64, EncodesAndDecodesTheStandardAlphabet) {
  struct Case { std::string bytes, text; };
  // One, two and three bytes give two, one and no padding signs. The last case is made of the
  // six-bit values 62, 63, 62, 63, the two symbols the other cases do not reach.
  const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                        {"\xfb\xff\xbf", "+/+/"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    EXPECT_EQ(Base64::Decode(c.text), c.bytes);
  }
}

TEST(Base64, SkipsWhitespaceInside) {
  EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\tYg==\n"), "foobarb");
}

TEST(Base64, RejectsWhatIsNotBase64) {
  // In turn: lengths that are not a multiple of four, padding before the end, a foreign character,
  // too few bits for a byte, text after padding, padding alone, and two padded texts joined.
  for (const char* text : {"abc", "Zm9v=", "Zm=v", "Zm9*", "Z===", "Zm9vYg=A", "====", "Zg==Zg=="})
    EXPECT_THROW(Base64::Decode(text), Base64Error) << text;
}

TEST(Aes256Cbc, MatchesTheStandardVectorAndPadsWithPkcs7) {
  // NIST SP 800-38A, CBC-AES256.Encrypt, first block.
  std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
  std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  std::string cipher = Aes256Cbc::Encrypt(key, iv, plain);
  ASSERT_EQ(cipher.size(), 32u);  // a whole block of padding follows a whole block of text
  // Only the first block is compared, because the second holds the padding, which the published
  // vector does not include.
  EXPECT_EQ(cipher.substr(0, 16), FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
  EXPECT_EQ(Aes256Cbc::Decrypt(key, iv, cipher), plain);
  EXPECT_EQ(Aes256Cbc::Encrypt(key, iv, "").size(), 16u);
}

TEST(Aes256Cbc, RejectsBadLengthsAndWrongKeys) {
  std::string key(32, 'k'), other(32, 'x'), iv(16, '\0');
  std::string cipher = Aes256Cbc::Encrypt(key, iv, "the player's progress");
  // 20 bytes is not a whole number of 16-byte blocks, and empty input lacks even the padding block
  // that an empty text gets.
  EXPECT_THROW(Aes256Cbc::Decrypt(key, iv, cipher.substr(0, 20)), CipherError);
  EXPECT_THROW(Aes256Cbc::Decrypt(key, iv, ""), CipherError);
  // A wrong key shows in padding that does not come out right. Key, iv and text are fixed, so the
  // outcome is the same on each run.
  EXPECT_THROW(Aes256Cbc::Decrypt(other, iv, cipher), CipherError);
  EXPECT_THROW(Aes256Cbc::Encrypt("short", iv, "x"), std::invalid_argument);
}

}  // namespace
