/*
 * Decodes a requested name one UTF-8 sequence at a time and refuses it at the first code point
 * that breaks a rule. The length is checked last, in code points and not bytes. An accepted name
 * is returned unchanged.
 */
#include "server/auth/PlayerName.h"

namespace services {

namespace {

// The length of the UTF-8 sequence that starts with `lead`, or 0 when it cannot start one.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0x80 to 0xbf only continue a sequence, and 0xc0 and 0xc1 could only start overlong ones, so
  // these fall through to 0.
  if (lead >= 0xc2 && lead <= 0xdf) return 2;
  if (lead >= 0xe0 && lead <= 0xef) return 3;
  if (lead >= 0xf0 && lead <= 0xf4) return 4;
  return 0;
}

}  // namespace

std::string PlayerName::Checked(const std::string& name, std::string* problem) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size();) {
    auto lead = static_cast<unsigned char>(name[i]);
    std::size_t length = SequenceLength(lead);
    if (length == 0 || i + length > name.size()) {
      *problem = "the name is not valid UTF-8";
      return "";
    }
    // Keeps the lead byte's payload bits. For c3 a9 the mask is 0x1f, leaving 3; the next byte
    // adds 0x29, giving 0xe9.
    unsigned code = length == 1 ? lead : lead & (0xff >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(name[i + k]);
      if ((next & 0xc0) != 0x80) {
        *problem = "the name is not valid UTF-8";
        return "";
      }
      code = (code << 6) | (next & 0x3f);
    }
    // Overlong two-byte forms were already refused by their lead byte. The next check also refuses
    // surrogates, which UTF-8 does not allow.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10ffff));
    if (overlong || (code >= 0xd800 && code <= 0xdfff)) {
      *problem = "the name is not valid UTF-8";
      return "";
    }
    if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0) || code == ' ' || code == 0xa0 ||
        code == 0x3000 || (code >= 0x2000 && code <= 0x200b) || code == 0x2028 || code == 0x2029) {
      *problem = "the name holds white space or a control character";
      return "";
    }
    if (code == '#') {
      *problem = "the name must not hold \"#\": the server appends it with four digits";
      return "";
    }
    ++characters;
    i += length;
  }
  if (characters == 0 || characters > kMaxCharacters) {
    *problem = "the name must be 1 to 50 characters long";
    return "";
  }
  return name;
}

}  // namespace services
