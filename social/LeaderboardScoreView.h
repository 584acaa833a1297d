#pragma once
// One row of the wave leaderboard: rank, name and wave.
#include <string>

#include "engine/Component.h"
#include "engine/UI.h"

/// Shows one entry. The name is shown as plain text, with its spaces back and without the part
/// the services append from its last "#" on.
class LeaderboardScoreView : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> rankText;
  engine::Handle<engine::ui::Text> nameText;
  engine::Handle<engine::ui::Text> scoreText;

  /// Sets the three labels; the name is shown as LeaderBoardManager::getNameWithSpace of
  /// `playerName`, cut before its last "#"; a blank name is shown as "Player" in the player's language.
  void Initialize(const std::string& rank, const std::string& playerName, const std::string& score);
  /// The part of `input` before its last `separator`; `input` itself when it has none.
  static std::string RemoveAfterLastSeparator(const std::string& input, char separator);
};
