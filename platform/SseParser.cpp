/*
 * Gathers bytes into lines and lines into events. The unfinished line, the current event and a
 * trailing CR are kept between calls to Feed, so the stream may be split at any byte.
 */
#include "platform/SseParser.h"

namespace platform {

SseParser::SseParser(std::function<void(const StreamEvent&)> onEvent, std::size_t maxLine)
    : onEvent_(std::move(onEvent)), maxLine_(maxLine) {}

bool SseParser::Feed(std::string_view bytes) {
  for (char c : bytes) {
    if (afterCarriageReturn_) {
      // The CR has already ended the line; counting its LF too would make a blank line and end the
      // event early.
      afterCarriageReturn_ = false;
      if (c == '\n') continue;
    }
    if (c == '\r' || c == '\n') {
      afterCarriageReturn_ = c == '\r';
      Line(pending_);
      pending_.clear();
      continue;
    }
    if (pending_.size() >= maxLine_) return false;
    pending_.push_back(c);
  }
  return true;
}

void SseParser::Line(std::string_view line) {
  if (line.empty()) {  // a blank line ends the event
    // An event that has a name but no data line is dropped.
    if (hasData_) onEvent_(StreamEvent{name_.empty() ? "message" : name_, data_});
    name_.clear();
    data_.clear();
    hasData_ = false;
    return;
  }
  if (line.front() == ':') return;  // a comment, such as a keep-alive
  std::string_view field = line;
  std::string_view value;
  if (auto colon = line.find(':'); colon != std::string_view::npos) {
    field = line.substr(0, colon);
    value = line.substr(colon + 1);
    // Only one space goes: "data:  x" keeps " x".
    if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  }
  if (field == "event") {
    name_ = value;
  } else if (field == "data") {
    if (hasData_) data_.push_back('\n');
    data_.append(value);
    hasData_ = true;
  }
}

}  // namespace platform
