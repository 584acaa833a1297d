/*
 * Masks the parts of a name that contain a listed word. Awake splits the comma-separated text into
 * the shared prohibitedWords; ContainsProfanity splits a name at spaces with the same Split and
 * searches each part for the words. ReadWordList only returns a file's text, so a caller has to
 * put it in textAsset before Awake.
 */
#include "social/ProfanityFilter.h"

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/SceneInstance.h"

#ifndef WG_SOURCE_WORD_LIST
#define WG_SOURCE_WORD_LIST "data/prohibited_words.txt"
#endif

ProfanityFilter* ProfanityFilter::Instance = nullptr;
std::vector<std::string> ProfanityFilter::prohibitedWords;
std::string ProfanityFilter::wordListFile = WG_SOURCE_WORD_LIST;

namespace {

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

void ProfanityFilter::Awake() {
  engine::ClaimLongLivedInstance(Instance, this);
  prohibitedWords = Split(textAsset, ',');
}

std::string ProfanityFilter::ContainsProfanity(const std::string& playerName) const {
  std::string masked;
  for (const std::string& part : Split(playerName, ' ')) {
    std::string lowerPart = Lower(part);
    bool prohibited = false;
    // A substring is enough: the word "bad" masks the whole part "Badger".
    for (const std::string& word : prohibitedWords)
      if (lowerPart.find(Lower(word)) != std::string::npos) {
        prohibited = true;
        break;
      }
    masked += prohibited ? "****" : part;
    masked += ' ';
  }
  return masked;
}

// "a,,b" gives "a", "" and "b", and empty text gives one empty piece, so the result is never
// empty.
std::vector<std::string> ProfanityFilter::Split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string::size_type begin = 0;
  for (;;) {
    std::string::size_type end = text.find(separator, begin);
    if (end == std::string::npos) {
      pieces.push_back(text.substr(begin));
      return pieces;
    }
    pieces.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
}

std::optional<std::string> ProfanityFilter::ReadWordList(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("Name filter: the word list {} cannot be read", path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string words = text.str();
  // The line feed goes first, so that a final "\r\n" loses both characters.
  if (!words.empty() && words.back() == '\n') words.pop_back();
  if (!words.empty() && words.back() == '\r') words.pop_back();
  return words;
}
