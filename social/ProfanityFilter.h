#pragma once
// The filter that every player name other players see goes through: parts of the name that hold
// a prohibited word are masked.
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

/// Long-lived component of the start scene. The first copy is kept for the run; every copy reads
/// its word list into the shared `prohibitedWords` when it wakes.
class ProfanityFilter : public engine::Component {
 public:
  static ProfanityFilter* Instance;
  /// The prohibited words: the word list split at every ",", untrimmed (an empty piece is a word
  /// that every part of a name holds).
  static std::vector<std::string> prohibitedWords;

  /// The word list's text, words separated by commas; set before the component wakes.
  std::string textAsset;

  void Awake() override;

  /// `playerName` split at every single space, each part that holds a prohibited word (ASCII
  /// letters compared without case) replaced by "****", every part followed by one space.
  std::string ContainsProfanity(const std::string& playerName) const;

  /// `text` split at every `separator`; empty pieces stay.
  static std::vector<std::string> Split(const std::string& text, char separator);
  /// The text of the word list file at `path` less one final line break; nothing (and an error
  /// in the log) when it cannot be read.
  static std::optional<std::string> ReadWordList(const std::string& path);
  /// Where the game's word list file is: next to the program when it was installed there, else
  /// the source tree's copy. Set by the program at start.
  static std::string wordListFile;
};
