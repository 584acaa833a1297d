#pragma once
// The wave leaderboard "Wave_rank": the player's wave level submitted, the player's own entry
// and the top 20 shown, and the name shown there changed through the name filter.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "engine/Template.h"
#include "engine/UI.h"

class LeaderboardScoreView;
namespace platform {
struct LeaderboardEntry;
}

/// One per load of the start scene. The services' calls run off the main thread; the screen is
/// changed on the main thread. Submitting and loading fail silently: the screen keeps what it
/// showed.
class LeaderBoardManager : public engine::Component {
 public:
  /// The copy created last.
  static LeaderBoardManager* Instance;

  engine::ObjectTemplate scoreViewTemplate;           // a row of the top list
  engine::Handle<LeaderboardScoreView> plaerScoereView;  // the player's own row
  engine::Handle<engine::GameObject> scoresContainer;  // holds the rows of the top list
  const std::string leaderboardId = "Wave_rank";
  engine::Handle<engine::ui::InputField> nameChangeInput;  // the new name
  engine::Handle<engine::ui::Text> errorTxt;               // the rename's outcome
  engine::Handle<engine::GameObject> changeNamePanel;      // the rename panel

  void Awake() override;
  void Start() override;

  /// Adds `score` for the signed-in player to the board; every failure is swallowed.
  engine::Task<> SubmitScoreAsync(double score);
  /// Shows the player's entry (rank + 1) and then the top 20 in new rows; stops silently where a
  /// call fails.
  engine::Task<> LoadScoresAsync();
  /// The rename button: the typed name through the filter, trimmed, spaces as "~~~", sent to the
  /// services; "Success" in green and the panel closed, or the services' message in red.
  engine::Task<> Changename();

  /// Every " " as "~~~" (the stored form of a name).
  static std::string getNameWithOutSpace(std::string name);
  /// Every "~~~" as " ".
  static std::string getNameWithSpace(std::string name);
  /// The text of `score` as the board shows it ("12", "2.5").
  static std::string ScoreText(double score);

 private:
  engine::Routine StartUp();
  void ShowRank(LeaderboardScoreView& view, const platform::LeaderboardEntry& entry) const;

  engine::Task<> submission_;  // the start-up's submission
  engine::Task<> load_;        // the start-up's refresh
  engine::Task<> rename_;      // the rename button's last sequence
};
