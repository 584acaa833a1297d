#include "social/LeaderboardScoreView.h"

#include "social/LeaderBoardManager.h"

void LeaderboardScoreView::Initialize(const std::string& rank, const std::string& playerName, const std::string& score) {
  if (rankText) rankText->text = rank;
  if (nameText) nameText->text = RemoveAfterLastSeparator(LeaderBoardManager::getNameWithSpace(playerName), '#');
  if (scoreText) scoreText->text = score;
}

std::string LeaderboardScoreView::RemoveAfterLastSeparator(const std::string& input, char separator) {
  std::string::size_type last = input.rfind(separator);
  return last == std::string::npos ? input : input.substr(0, last);
}
