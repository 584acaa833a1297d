/*
 * Submits the player's wave, draws the leaderboard and renames the player. At the start a routine
 * waits for the sign-in, then starts the submission and the load; a successful rename starts the
 * load again. Service calls run in the background on captured copies and hand their result back to
 * the awaiting coroutine, which then changes the screen. Because the component can be destroyed
 * during such a wait, a handle to it is checked before its members are used again.
 */
#include "social/LeaderBoardManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/World.h"
#include "platform/LeaderboardClient.h"
#include "platform/ServicesAuth.h"
#include "social/LeaderboardScoreView.h"
#include "social/ProfanityFilter.h"
#include "social/ServiceAuthenticator.h"
#include "social/SocialServices.h"
#include "social/StartupSignIn.h"

LeaderBoardManager* LeaderBoardManager::Instance = nullptr;

namespace {

constexpr engine::Color kSuccess{0, 1, 0, 1};
constexpr engine::Color kRefused{1, 0, 0, 1};
constexpr int kTopCount = 20;

// Continues the search behind the inserted text, so a replacement is not itself searched: "a b"
// becomes "a~~~b". `from` must not be empty, or the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::string::size_type at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string Trim(const std::string& text) {
  // Text of nothing but white space returns early, before `first` could be used as a position. For
  // "  ab " the first kept index is 2 and the last 3, so two characters are taken.
  const char* space = " \t\r\n\f\v";
  std::string::size_type first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// The signed-in player's clients, or nothing when the game has no signed-in player.
std::shared_ptr<platform::ServicesAuth> SignedIn() {
  std::shared_ptr<platform::ServicesAuth> auth = SocialServices::Auth();
  return auth && auth->IsSignedIn() ? auth : nullptr;
}

// The message of a refused call as the services wrote it, else the whole error.
std::string Message(const platform::ServicesResult& result) {
  // A body of {"error":{"message":"Name taken"}} gives "Name taken". The type is checked at each
  // level because the body may have another shape, which falls through to the plain error text.
  const nlohmann::json& body = result.body;
  if (body.is_object() && body.contains("error") && body["error"].is_object()) {
    auto message = body["error"].find("message");
    if (message != body["error"].end() && message->is_string()) return *message;
  }
  return result.error;
}

// A text in the player's language; one the game has no translation for stays as it is.
std::string InPlayersLanguage(const std::string& english) {
  return LanguageManager::Instance ? LanguageManager::Instance->getText(english) : english;
}

}  // namespace

void LeaderBoardManager::Awake() { engine::PublishInstance(Instance, this); }

void LeaderBoardManager::Start() { StartCoroutine(StartUp()); }

// Runs as a routine that polls the sign-in rather than blocking; a failed sign-in, no signed-in
// player or no save store ends it before anything is sent or loaded.
engine::Routine LeaderBoardManager::StartUp() {
  // The start scene's own sign-in initialises and signs in; this waits for it first (a sign-in
  // here signs in only where there is none).
  co_await engine::WaitUntilHolds{[this] { return StartupSignIn::Finished(world()); }};
  engine::Task<> signIn = ServiceAuthenticator::SignIn();
  co_await engine::WaitUntilHolds{[&signIn] { return signIn.IsDone(); }};
  if (signIn.Failed()) co_return;
  if (!SignedIn() || !SaveSerial::Instance) co_return;
  // Both tasks are kept in members and not awaited, so the routine ends here while they go on.
  submission_ = SubmitScoreAsync(static_cast<double>(SaveSerial::Instance->GetWaveLevel()));
  load_ = LoadScoresAsync();
}

engine::Task<> LeaderBoardManager::SubmitScoreAsync(double score) {
  std::shared_ptr<platform::ServicesAuth> auth = SignedIn();
  if (!auth) co_return;
  // The work captures copies only: the shared pointer keeps the services object alive, and the
  // copied board id means the background thread reads nothing from this component.
  auto work = engine::RunInBackground([auth, board = leaderboardId, score] {
    platform::ServicesResult result;
    platform::LeaderboardClient(auth->connection()).AddScore(board, score, &result);
    return result;
  });
  platform::ServicesResult result = co_await work;
  if (!result.ok) engine::Debug::Log("Leaderboard: the wave {} was not submitted: {}", score, result.error);
}

// Loads in two steps, the player's own entry first and the top list second. Without an own entry
// the second step is not reached, and the old rows stay until the top list has arrived.
engine::Task<> LeaderBoardManager::LoadScoresAsync() {
  std::shared_ptr<platform::ServicesAuth> auth = SignedIn();
  if (!auth) co_return;
  engine::Handle<LeaderBoardManager> self(this);  // the screen may go while the services answer
  const std::string board = leaderboardId;
  auto own = engine::RunInBackground([auth, board] {
    platform::ServicesResult result;
    std::optional<platform::LeaderboardEntry> entry = platform::LeaderboardClient(auth->connection()).PlayerEntry(board, &result);
    return std::make_pair(entry, result);
  });
  auto [entry, ownResult] = co_await own;
  if (!entry) {
    engine::Debug::Log("Leaderboard: the player's entry was not loaded: {}", ownResult.error);
    co_return;
  }
  // Checked after the wait and before the first member is read; the same check follows the second
  // wait.
  if (!self) co_return;
  if (LeaderboardScoreView* view = plaerScoereView.get()) ShowRank(*view, *entry);

  auto top = engine::RunInBackground([auth, board] {
    platform::ServicesResult result;
    std::vector<platform::LeaderboardEntry> entries =
        platform::LeaderboardClient(auth->connection()).TopEntries(board, kTopCount, &result);
    return std::make_pair(entries, result);
  });
  auto [entries, topResult] = co_await top;
  if (!topResult.ok) {
    engine::Debug::Log("Leaderboard: the top list was not loaded: {}", topResult.error);
    co_return;
  }
  if (!self) co_return;
  engine::GameObject* container = scoresContainer.get();
  if (!container) co_return;
  // Walks a copy of the child list, because destroying a row may change the container's own list
  // during the loop.
  std::vector<engine::GameObject*> old = container->children();
  for (engine::GameObject* row : old) world().DestroyImmediate(row);
  for (const platform::LeaderboardEntry& e : entries) {
    engine::GameObject* row = scoreViewTemplate.InstantiateUnder(container);
    // A template that yields no object, or one without the score view, is skipped, and the
    // remaining entries are still drawn.
    if (auto* view = row ? row->GetComponent<LeaderboardScoreView>() : nullptr) ShowRank(*view, e);
  }
}

engine::Task<> LeaderBoardManager::Changename() {
  if (!nameChangeInput || !ProfanityFilter::Instance) {
    engine::Debug::LogError("Leaderboard: the rename needs its input field and the name filter");
    co_return;
  }
  // The order matters: trimming has to come before the spaces are encoded, since outer spaces
  // turned into "~~~" would no longer be trimmed. If the filter leaves it alone, " Max Power "
  // becomes "Max Power" and then "Max~~~Power".
  std::string name = getNameWithOutSpace(Trim(ProfanityFilter::Instance->ContainsProfanity(nameChangeInput->text())));
  std::shared_ptr<platform::ServicesAuth> auth = SocialServices::Auth();
  // Taken before the wait, so that the screen's disappearance can be noticed before the outcome is
  // shown.
  engine::Handle<LeaderBoardManager> self(this);
  platform::ServicesResult result;
  if (auth) {
    auto work = engine::RunInBackground([auth, name] { return auth->UpdatePlayerName(name); });
    result = co_await work;
  } else {
    result.error = "the game has no connection to its online services";
  }
  if (!self) co_return;
  if (result.ok) {
    if (errorTxt) {
      errorTxt->color = kSuccess;
      errorTxt->text = InPlayersLanguage("Success");
    }
    if (changeNamePanel) changeNamePanel->SetActive(false);
    // Reads the board again so that its rows can pick up the new name.
    load_ = LoadScoresAsync();
  } else if (errorTxt) {
    errorTxt->color = kRefused;
    errorTxt->text = InPlayersLanguage(Message(result));  // the services' refusals that the game knows are translated
  }
}

void LeaderBoardManager::ShowRank(LeaderboardScoreView& view, const platform::LeaderboardEntry& entry) const {
  // Ranks count from zero in the entry and from one on screen: rank 0 is shown as "1".
  view.Initialize(std::to_string(entry.rank + 1), entry.playerName, ScoreText(entry.score));
}

std::string LeaderBoardManager::getNameWithOutSpace(std::string name) { return ReplaceAll(std::move(name), " ", "~~~"); }

std::string LeaderBoardManager::getNameWithSpace(std::string name) { return ReplaceAll(std::move(name), "~~~", " "); }

std::string LeaderBoardManager::ScoreText(double score) { return fmt::format("{}", score); }
