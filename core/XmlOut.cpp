/*
 * Appends XML straight to one string, guided by a depth counter and a flag for an unfinished start
 * tag. Open leaves its tag without the closing bracket; the next child completes it through
 * EndStartTag, or Close turns it into an empty element. Names are not stored, so each Close must
 * be given the name of its matching Open.
 */
#include "core/XmlOut.h"

#include <charconv>

namespace {

// Characters written as they are; the others become entity or character references.
bool Plain(unsigned char c) { return c >= 32 ? c != '&' && c != '<' && c != '>' : c == '\t' || c == '\n'; }

}  // namespace

XmlOut::XmlOut(std::size_t capacity) { text_.reserve(capacity); }

void XmlOut::Raw(std::string_view text) { text_ += text; }

void XmlOut::Open(std::string_view name, std::string_view attributes) {
  EndStartTag();
  Indent();
  text_ += '<';
  text_ += name;
  text_ += attributes;
  open_ = true;
  ++depth_;
}

void XmlOut::Close(std::string_view name) {
  // Lowered before Indent, so that the end tag lines up with its start tag.
  --depth_;
  if (open_) {
    text_ += " />\n";
    open_ = false;
    return;
  }
  Indent();
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

void XmlOut::Leaf(std::string_view name, std::string_view value) {
  EndStartTag();
  Indent();
  text_ += '<';
  text_ += name;
  text_ += '>';
  Escaped(value);
  text_ += "</";
  text_ += name;
  text_ += ">\n";
}

// The number lists are the bulk of a record: each item in three appends.
void XmlOut::Numbers(std::string_view name, const std::vector<std::int32_t>& values) {
  // Returns before EndStartTag, so a parent without other children still closes as an empty
  // element.
  if (values.empty()) return;
  EndStartTag();
  std::string open(2 * static_cast<std::size_t>(depth_), ' ');
  open.append("<").append(name).append(">");
  const std::string close = std::string("</").append(name).append(">\n");
  for (std::int32_t v : values) {
    // The longest value, -2147483648, takes 11 characters.
    char number[16];
    auto res = std::to_chars(number, number + sizeof number, v);
    text_.append(open).append(number, res.ptr).append(close);
  }
}

void XmlOut::Nil(std::string_view name) {
  EndStartTag();
  Indent();
  text_ += '<';
  text_ += name;
  text_ += " xsi:nil=\"true\" />\n";
}

std::string XmlOut::Take() { return std::move(text_); }

void XmlOut::EndStartTag() {
  if (open_) text_ += ">\n";
  open_ = false;
}

void XmlOut::Indent() { text_.append(2 * static_cast<std::size_t>(depth_), ' '); }

void XmlOut::Escaped(std::string_view value) {
  // The leading run that needs no escaping is copied in one append; the loop handles the rest.
  std::size_t plain = 0;
  while (plain < value.size() && Plain(static_cast<unsigned char>(value[plain]))) ++plain;
  text_.append(value.data(), plain);
  for (char ch : value.substr(plain)) {
    // Unsigned, so that UTF-8 bytes above 127 do not count as control characters.
    auto c = static_cast<unsigned char>(ch);
    if (c == 0) break;
    if (c == '&') {
      text_ += "&amp;";
    } else if (c == '<') {
      text_ += "&lt;";
    } else if (c == '>') {
      text_ += "&gt;";
    } else if (!Plain(c)) {
      // Only control codes below 32 get here, so two digits are enough: a carriage return is
      // written as 13.
      const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
      text_.append(ref, sizeof ref);
    } else {
      text_ += ch;
    }
  }
}
