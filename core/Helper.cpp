/*
 * Turns a save record into storable text and back. Serialize writes XML, enciphers it and encodes
 * the bytes as Base64; Deserialize undoes these steps in reverse, with the key read from the
 * settings on each call.
 */
#include "core/Helper.h"

#include "platform/Settings.h"

namespace {
// Both directions share this vector; changing it would garble the first block of saves already
// stored.
const std::string kZeroVector(platform::Aes256Cbc::kBlockSize, '\0');
}

std::string Helper::key() {
  std::string k = platform::Settings::Current().GetString("cipherKey");
  bool ascii = true;
  // Read as unsigned, since a signed char above 127 would be negative and pass the test.
  for (unsigned char c : k) ascii = ascii && c < 0x80;
  if (k.size() != platform::Aes256Cbc::kKeySize || !ascii)
    throw platform::SettingsError("the setting \"cipherKey\" must be 32 ASCII characters");
  return k;
}

std::string Helper::EncryptString(std::string_view key, std::string_view text) {
  return platform::Base64::Encode(platform::Aes256Cbc::Encrypt(key, kZeroVector, text));
}

std::string Helper::DecryptString(std::string_view key, std::string_view text) {
  return platform::Aes256Cbc::Decrypt(key, kZeroVector, platform::Base64::Decode(text));
}

template <>
std::string Helper::Serialize<SaveData>(const SaveData& obj) {
  return EncryptString(key(), SaveDocument::Write(obj));
}

template <>
std::optional<SaveData> Helper::Deserialize<SaveData>(std::string_view text) {
  return SaveDocument::Read(DecryptString(key(), text));
}
