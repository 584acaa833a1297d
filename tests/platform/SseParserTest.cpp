/*
 * Feeds text to SseParser in chosen pieces and compares the events it reports. The parser calls
 * its callback during Feed, once a blank line completes an event, and keeps unfinished lines
 * between calls. Feed returns false when a line grows past the limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SseParser.h"

using platform::SseParser;
using platform::StreamEvent;

namespace {

std::vector<std::string> Parse(const std::vector<std::string>& pieces) {
  std::vector<std::string> got;
  // Writes each event as "name|data", so a whole stream compares as a list of strings.
  SseParser parser([&](const StreamEvent& e) { got.push_back(e.name + "|" + e.data); });
  for (const std::string& piece : pieces) EXPECT_TRUE(parser.Feed(piece));
  return got;
}

TEST(SseParser, SplitsTheStreamIntoEventsWhereverItsPiecesBreak) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;
    std::vector<std::string> events;
  };
  // Expected results follow the event stream rules: an unnamed event is called "message", data
  // lines are joined by a line feed, and one space after the colon is dropped, so "data:x" and
  // "data: x" mean the same.
  const Case cases[] = {
      {"one event", {"event: a\ndata: {\"x\":1}\n\n"}, {"a|{\"x\":1}"}},
      {"broken mid-line and mid-terminator", {"eve", "nt: a\nda", "ta: 1\n", "\n"}, {"a|1"}},
      {"CRLF lines, the CR and LF in two pieces", {"event: a\r", "\ndata: 1\r\n\r\n"}, {"a|1"}},
      {"several data lines", {"data: 1\ndata: 2\n\n"}, {"message|1\n2"}},
      {"comments and unknown fields", {": ping\n\nid: 7\nretry: 5\nevent: b\ndata:x\n\n"}, {"b|x"}},
      {"an event without data is not sent", {"event: a\n\nevent: b\ndata: 2\n\n"}, {"b|2"}},
      {"an unfinished event waits", {"event: a\ndata: 1\n"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(c.pieces), c.events) << c.what;
}

TEST(SseParser, RefusesALinePastItsLimit) {
  // With a limit of 16, the 11 characters of "data: short" pass. The next line has 38 and no line
  // end, so it must be refused while still unfinished.
  SseParser parser([](const StreamEvent&) {}, 16);
  EXPECT_TRUE(parser.Feed("data: short\n"));
  EXPECT_FALSE(parser.Feed("data: " + std::string(32, 'x')));
}

}  // namespace
