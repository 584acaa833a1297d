#pragma once
// The save codec: the progress record as one line of text for the preferences store.
#include <optional>
#include <string>
#include <string_view>

#include "core/SaveData.h"
#include "core/SaveDocument.h"
#include "platform/Cipher.h"

/// Base64 of AES-256-CBC (PKCS7 padding, 16 zero bytes as vector) over the UTF-8 XML document of
/// the record. Errors go to the caller: platform::Base64Error for text that is not Base64,
/// platform::CipherError for a wrong key or damaged text, SaveXmlError for a bad document,
/// platform::SettingsError for a bad key setting.
class Helper {
 public:
  /// The cipher key: the 32-character setting "cipherKey". Throws platform::SettingsError when
  /// it is missing, not a string or not 32 ASCII characters.
  static std::string key();

  /// The stored text of `obj` under `key()`.
  template <class T>
  static std::string Serialize(const T& obj);
  /// The record stored in `text`; nothing when the document's root is marked nil.
  template <class T>
  static std::optional<T> Deserialize(std::string_view text);

  /// UTF-8 bytes of `text`, enciphered with `key`, as Base64.
  static std::string EncryptString(std::string_view key, std::string_view text);
  /// Base64 decoding, deciphering with `key`; the bytes as they are.
  static std::string DecryptString(std::string_view key, std::string_view text);
};

template <>
std::string Helper::Serialize<SaveData>(const SaveData& obj);
template <>
std::optional<SaveData> Helper::Deserialize<SaveData>(std::string_view text);
