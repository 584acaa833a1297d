/*
 * Runs the leaderboard screen against a services server and checks what reaches the board and what
 * the rows then show. Small tests first pin the text rules: how a stored name is shown, and how
 * spaces are kept as tildes. The fixture then builds the screen and waits until the player's first
 * score is on the board, because ranks and later scores are compared with that state. Most of the
 * work finishes some frames after the call that starts it, so the tests step the harness until a
 * score, a row count or a message appears, and clear old text first where it could end a wait too
 * early.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/UIManager.h"
#include "core/LanguageManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/Localization.h"
#include "platform/LeaderboardClient.h"
#include "scenes/LeaderboardSetup.h"
#include "scenes/LocaleSetup.h"
#include "social/LeaderBoardManager.h"
#include "social/LeaderboardScoreView.h"
#include "social/ProfanityFilter.h"
#include "social/SocialProgressFixture.h"

namespace {

using namespace engine::ui;

struct NameCase {
  const char* stored;
  const char* shown;
};

class ShownNames : public ::testing::TestWithParam<NameCase> {};

// The row gets only a name text, so Initialize has to manage without rank and score texts.
TEST_P(ShownNames, LoseTheirTildesAndThePartFromTheLastHash) {
  wgtest::Harness harness;
  LeaderboardScoreView* view = nullptr;
  harness.LoadScene([&view](engine::World& w) {
    engine::GameObject* row = CreateWidget(w, "Row", nullptr);
    view = row->AddComponent<LeaderboardScoreView>();
    view->nameText = CreateWidget(w, "Name", row)->AddComponent<Text>();
  });
  view->Initialize("1", GetParam().stored, "3");
  EXPECT_EQ(view->nameText->text, GetParam().shown);
}

// The cut comes at the last hash, so "A#B#1234" keeps its first one. Each run of three tildes then
// becomes one space: of the four in "a~~~~b" one is left over, giving "a ~b". A name with nothing
// visible left, such as "~~~#1234", which comes down to a single space, is shown as "Player".
INSTANTIATE_TEST_SUITE_P(Names, ShownNames,
                         ::testing::Values(NameCase{"Ann~~~Lee#2345", "Ann Lee"}, NameCase{"A#B#1234", "A#B"},
                                           NameCase{"Solo", "Solo"}, NameCase{"#1234", "Player"}, NameCase{"", "Player"},
                                           NameCase{"~~~#1234", "Player"},
                                           NameCase{"a~~~~b#1", "a ~b"}));

// Each space becomes three tildes of its own, so two spaces give six and the way back restores
// both, as well as those at the ends.
TEST(LeaderBoardManager, StoresSpacesAsTildesAndBack) {
  EXPECT_EQ(LeaderBoardManager::getNameWithOutSpace("Ann Lee"), "Ann~~~Lee");
  EXPECT_EQ(LeaderBoardManager::getNameWithOutSpace(" a  b "), "~~~a~~~~~~b~~~");
  EXPECT_EQ(LeaderBoardManager::getNameWithSpace("~~~a~~~~~~b~~~"), " a  b ");
  EXPECT_EQ(LeaderBoardManager::ScoreText(12), "12");
}

// The start scene's leaderboard screen on a services server, with the progress store and the
// name filter ("bad,ugly").
class Leaderboard : public wgtest::SocialProgressFixture {
 protected:
  void SetUp() override {
    SocialProgressFixture::SetUp();
    harness.LoadScene([this](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      w.CreateObject("ProfanityFilter")->AddComponent<ProfanityFilter>()->textAsset = "bad,ugly";
      engine::GameObject* canvas = CreateWidget(w, "Canvas", nullptr);
      canvas->AddComponent<Canvas>();
      // The opener has to exist before the screen, since BuildLeaderboard takes it as an argument.
      opener = CreateWidget(w, "Open", canvas)->AddComponent<Button>();
      screen = scenes::BuildLeaderboard(w, canvas, *opener);
    });
    manager = LeaderBoardManager::Instance;
    ASSERT_NE(manager, nullptr);
    // The start-up signs in and submits the saved wave level, 1.
    ASSERT_TRUE(harness.StepUntilReal([this] { return MyScore() == 1; }));
  }

  // The player's score on the board as the services keep it (-1: none).
  double MyScore() {
    auto auth = SocialServices::Auth();
    if (!auth->IsSignedIn()) return -1;
    auto entry = platform::LeaderboardClient(auth->connection()).PlayerEntry("Wave_rank");
    return entry ? entry->score : -1;
  }
  // Another player with `score` and, when given, `name`.
  void AddPlayer(double score, const std::string& name = "") {
    others.push_back(std::make_unique<wgtest::TempFolder>());
    auto auth = SignedIn(*others.back());
    if (!name.empty()) ASSERT_TRUE(auth->UpdatePlayerName(name).ok);
    ASSERT_TRUE(platform::LeaderboardClient(auth->connection()).AddScore("Wave_rank", score));
  }
  // Rows already destroyed can still be among the container's children, so they are skipped. The
  // order is that of the container, first place in front.
  std::vector<LeaderboardScoreView*> Rows() const {
    std::vector<LeaderboardScoreView*> rows;
    for (engine::GameObject* row : manager->scoresContainer->children())
      if (row->IsAlive()) rows.push_back(row->GetComponent<LeaderboardScoreView>());
    return rows;
  }
  LeaderboardScoreView& Own() const { return *manager->plaerScoereView; }
  // Opening the panel empties its field, so the name is set after it. The message is cleared
  // because any text in it counts as the answer: a "Success" from an earlier rename would end the
  // wait at once.
  void Rename(const std::string& name) {
    manager->changeNamePanel->SetActive(true);
    manager->nameChangeInput->SetText(name);
    manager->errorTxt->text.clear();
    manager->Changename();
    ASSERT_TRUE(harness.StepUntilReal([this] { return !manager->errorTxt->text.empty(); }));
  }

  std::vector<std::unique_ptr<wgtest::TempFolder>> others;
  Button* opener = nullptr;
  engine::GameObject* screen = nullptr;
  LeaderBoardManager* manager = nullptr;
};

TEST_F(Leaderboard, OpeningTheScreenShowsThePlayersPlaceAndTheTopTwenty) {
  // With 121, the twenty scores from 101 to 120 and the player's own 1, the board has 22 entries.
  // The top twenty run from 121 down to 102, so 101 just misses the list.
  AddPlayer(121, "Ann~~~Lee");
  for (int score = 101; score <= 120; ++score) AddPlayer(score);
  opener->onClick.Invoke();
  ASSERT_TRUE(screen->activeSelf());
  ASSERT_TRUE(harness.StepUntilReal([this] { return Rows().size() == 20 && !Own().rankText->text.empty(); }));
  EXPECT_EQ(Own().rankText->text, "22") << "the 22nd of 22, one more than the services' rank";
  EXPECT_EQ(Own().scoreText->text, "1");
  std::vector<LeaderboardScoreView*> rows = Rows();
  EXPECT_EQ(rows.front()->rankText->text, "1");
  EXPECT_EQ(rows.front()->nameText->text, "Ann Lee");
  EXPECT_EQ(rows.front()->scoreText->text, "121");
  EXPECT_EQ(rows.back()->rankText->text, "20");
  EXPECT_EQ(rows.back()->scoreText->text, "102");
  // The rows stand one under the other, and the list is as tall as they are so that it scrolls.
  harness.Step();
  rows = Rows();  // a load that was still on its way (the start-up's) may have replaced them
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_GT(RectOf(rows[1]->gameObject())->anchoredPosition.y, 0);
  // Rows are evenly spaced from 0, so the twentieth stands at 19 times the offset of the second.
  EXPECT_EQ(RectOf(rows.back()->gameObject())->anchoredPosition.y, RectOf(rows[1]->gameObject())->anchoredPosition.y * 19);
  EXPECT_GT(RectOf(*manager->scoresContainer)->size().y, RectOf(*manager->scoresContainer->parent())->size().y);

  // Opening it again (here from the battle screen) replaces the rows.
  screen->SetActive(false);
  UIManager::links().showLeaderboard();
  ASSERT_TRUE(screen->activeSelf());
  // The earlier list also had twenty rows, so the frames come before the count is looked at.
  harness.Step(2);
  ASSERT_TRUE(harness.StepUntilReal([this] { return Rows().size() == 20; }));
}

TEST_F(Leaderboard, AWonWaveReachesTheBoard) {
  SaveSerial::Instance->AddWaveLevel();
  EXPECT_EQ(SaveSerial::Instance->GetWaveLevel(), 2);
  ASSERT_TRUE(harness.StepUntilReal([this] { return MyScore() == 2; }));
}

TEST_F(Leaderboard, AnAcceptedRenameGoesThroughTheFilterAndShowsOnTheBoard) {
  struct Case {
    const char* typed;
    const char* stored;  // before the services' "#dddd"
    const char* shown;
  };
  for (const Case& c : {Case{"  Ann Lee ", "Ann~~~Lee#", "Ann Lee"}, Case{"bad guy", "****~~~guy#", "**** guy"}}) {
    SCOPED_TRACE(c.typed);
    // Emptied so that the wait at the end sees this rename drawn, not a name left from before.
    Own().nameText->text.clear();
    Rename(c.typed);
    EXPECT_EQ(manager->errorTxt->text, "Success");
    EXPECT_EQ(manager->errorTxt->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(manager->changeNamePanel->activeSelf());
    // rfind from position 0 tests for a prefix, which leaves the digits after the hash open.
    EXPECT_EQ(SocialServices::Auth()->PlayerName().rfind(c.stored, 0), 0u) << SocialServices::Auth()->PlayerName();
    ASSERT_TRUE(harness.StepUntilReal([&] { return Own().nameText->text == c.shown; }));
  }
}

// The hash divides a name from the number the services append, so a typed one is refused. The
// player never had a name, hence the empty one afterwards.
TEST_F(Leaderboard, ARefusedRenameShowsTheServicesMessageInRedAndKeepsThePanelOpen) {
  Rename("A#B");
  EXPECT_NE(manager->errorTxt->text.find("#"), std::string::npos) << manager->errorTxt->text;
  EXPECT_EQ(manager->errorTxt->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(manager->changeNamePanel->activeSelf());
  EXPECT_EQ(SocialServices::Auth()->PlayerName(), "");
}

// Each opening of the rename panel starts from an empty field, whose count shows the limit.
TEST_F(Leaderboard, TheRenameFieldIsEmptyAtEachOpeningAndCountsToItsLimit) {
  InputField& field = *manager->nameChangeInput;
  const Text* counter = nullptr;
  // The panel has not been opened yet, so inactive children are searched too. The counter is known
  // by its slash.
  for (Text* t : field.gameObject().GetComponentsInChildren<Text>(true))
    if (t->text.find('/') != std::string::npos) counter = t;
  ASSERT_NE(counter, nullptr) << "the field shows how much of the name's length is used";
  opener->onClick.Invoke();
  manager->changeNamePanel->SetActive(true);
  field.SetText("Anna Berg");
  EXPECT_EQ(counter->text, "9/16");
  manager->changeNamePanel->SetActive(false);
  manager->changeNamePanel->SetActive(true);
  EXPECT_EQ(field.text(), "");
  EXPECT_EQ(counter->text, "0/16");
  // The text is cut after 16 characters, and the space after "the" is the sixteenth, so it stays.
  field.SetText("Big ship of the north");
  EXPECT_EQ(field.text(), "Big ship of the ");
  EXPECT_EQ(counter->text, "16/16");
}

// A blank name goes to the services as it is; their refusal reads in the player's language, and
// a refusal the game does not know stays as the services wrote it.
TEST_F(Leaderboard, ARefusedRenameReadsInThePlayersLanguage) {
  // The localization is shared by the whole process. Resetting it in a destructor also covers a
  // failed ASSERT, which leaves the test early; otherwise later tests would read German messages.
  struct Restore {
    ~Restore() { platform::Localization::SetCurrent(platform::Localization()); }
  } restore;
  platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  scenes::BuildLocale(harness.world());
  ASSERT_NE(LanguageManager::Instance, nullptr);
  LanguageManager::Instance->LocaleSelected("Deutsch");
  Rename("   ");
  EXPECT_EQ(manager->errorTxt->text, "Der Name muss 1 bis 50 Zeichen lang sein");
  EXPECT_EQ(manager->errorTxt->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_TRUE(manager->changeNamePanel->activeSelf());
  EXPECT_EQ(SocialServices::Auth()->PlayerName(), "");
  Rename("A#B");
  EXPECT_EQ(manager->errorTxt->text, "Der Name darf kein „#“ enthalten");
}

}  // namespace
