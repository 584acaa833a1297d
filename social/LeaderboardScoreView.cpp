/*
 * Turns a stored leaderboard name into its display form and fills the labels that are set.
 */
#include "social/LeaderboardScoreView.h"

#include "core/LanguageManager.h"
#include "social/LeaderBoardManager.h"

void LeaderboardScoreView::Initialize(const std::string& rank, const std::string& playerName, const std::string& score) {
  if (rankText) rankText->text = rank;
  if (scoreText) scoreText->text = score;
  if (!nameText) return;
  // "Max~~~Power#1234" becomes "Max Power#1234" and then "Max Power". Cutting at the last "#"
  // keeps an earlier one: "A#B#1234" gives "A#B".
  std::string name = RemoveAfterLastSeparator(LeaderBoardManager::getNameWithSpace(playerName), '#');
  // A player who never chose a name is called as the friends screen calls him.
  if (name.find_first_not_of(" \t") == std::string::npos)
    name = LanguageManager::Instance ? LanguageManager::Instance->getText("Player") : "Player";
  nameText->text = name;
}

std::string LeaderboardScoreView::RemoveAfterLastSeparator(const std::string& input, char separator) {
  std::string::size_type last = input.rfind(separator);
  return last == std::string::npos ? input : input.substr(0, last);
}
