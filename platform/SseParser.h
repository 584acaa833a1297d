#pragma once
// Reads the server-sent events format from a byte stream that arrives in pieces.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

/// One event of an event stream: its name ("message" when the server named none) and its data.
struct StreamEvent {
  std::string name;  // the "event:" field
  std::string data;  // the "data:" lines, joined by line breaks
};

/// Splits a server-sent events stream into events. Feed it the bytes as they come; it calls the
/// handler once per complete event. Comment lines and unknown fields are skipped.
class SseParser {
 public:
  explicit SseParser(std::function<void(const StreamEvent&)> onEvent, std::size_t maxLine = 1 << 20);

  /// Takes the next piece of the stream. False when a line grew past the limit (the stream is
  /// then unusable and should be closed).
  bool Feed(std::string_view bytes);

 private:
  void Line(std::string_view line);

  std::function<void(const StreamEvent&)> onEvent_;  // receives each event
  const std::size_t maxLine_;                         // longest line accepted
  std::string pending_;                               // the unfinished line
  bool afterCarriageReturn_ = false;                  // the last byte was a CR (a CRLF's LF is skipped)
  std::string name_;                                  // the event being read
  std::string data_;
  bool hasData_ = false;                              // a "data:" line arrived for it
};

}  // namespace platform
