/*
 * Signs players in through the client classes against a running server, then checks what both
 * sides keep, answer and log. A player is known by a credential file in the installation's folder:
 * signing in with it yields a session token, which later calls carry. Tests therefore act as the
 * same player by reusing playerFolder and as another by taking a new folder. The session table is
 * also tested alone, with a clock moved by hand.
 */
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <thread>

#include <chrono>
#include <fstream>
#include <regex>

#include "platform/BackendAuth.h"
#include "platform/InstallationCredential.h"
#include "server/ServerFixture.h"
#include "server/auth/Sessions.h"

namespace {

using platform::ServicesAuth;
using wgtest::ServerFixture;
using wgtest::TempFolder;

class Auth : public ServerFixture {
 protected:
  void SetUp() override {
    // The base prepares what Start() needs, so it has to run first; each test then begins with its
    // server up.
    ServerFixture::SetUp();
    Start();
  }
};

TEST_F(Auth, AnInstallationKeepsItsPlayerAcrossRunsAndAnotherGetsItsOwn) {
  std::string first = SignedIn(playerFolder)->PlayerId();
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(SignedIn(playerFolder)->PlayerId(), first);
  // The server is stopped and started between the sign-ins, so the player must be found from
  // stored data and not from the memory of the first run.
  server.reset();
  Start();
  EXPECT_EQ(SignedIn(playerFolder)->PlayerId(), first);
  TempFolder otherInstallation;
  EXPECT_NE(SignedIn(otherInstallation)->PlayerId(), first);
}

TEST_F(Auth, RacingFirstSignInsOfOneInstallationMakeOnePlayer) {
  std::vector<std::string> ids(6);
  std::vector<std::thread> threads;
  // Each thread has its own connection and writes only its own element of a vector that is not
  // resized, so no lock is needed. A failed sign-in leaves its element empty.
  for (std::size_t i = 0; i < ids.size(); ++i)
    threads.emplace_back([&, i] {
      ServicesAuth auth(Connect(), playerFolder.path());
      if (auth.Initialize() && auth.SignInAnonymously().ok) ids[i] = auth.PlayerId();
    });
  for (auto& t : threads) t.join();
  // Needed beside the comparison: if all six sign-ins failed, six empty ids would also be equal.
  EXPECT_FALSE(ids[0].empty());
  for (const std::string& id : ids) EXPECT_EQ(id, ids[0]);
}

TEST_F(Auth, TheCredentialIsTheOwnersOnlyAndTheServerKeepsNoCopyOfIt) {
  // Signing in creates the credential file that the rest of the test examines.
  SignedIn(playerFolder);
  const std::string path = ServicesAuth::CredentialPath(playerFolder.path(), "");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type and keeps the permission bits; 0600 is read and write for the
  // owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string credential = platform::InstallationCredential::LoadOrCreate(path);
  std::ifstream database(options.dataFolder + "/services.db", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(database)), std::istreambuf_iterator<char>());
  // With write-ahead logging, SQLite may hold recent commits in this second file while the server
  // runs, so searching the main file alone could miss them. If the file does not exist, it adds no
  // bytes.
  std::ifstream wal(options.dataFolder + "/services.db-wal", std::ios::binary);
  bytes.append((std::istreambuf_iterator<char>(wal)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find(credential), std::string::npos);
}

TEST_F(Auth, ADamagedCredentialFileIsLeftAsItIsAndInitialisationFails) {
  const std::string path = ServicesAuth::CredentialPath(playerFolder.path(), "");
  std::ofstream(path) << "not a credential\n";
  ServicesAuth auth(Connect(), playerFolder.path());
  std::string error;
  EXPECT_FALSE(auth.Initialize("", &error));
  EXPECT_NE(error.find("holds no credential"), std::string::npos);
  EXPECT_EQ(auth.State(), ServicesAuth::InitializationState::Uninitialized);
  // Read back from disk because a client that replaced the file with a fresh credential would turn
  // the installation into a new player.
  std::ifstream kept(path);
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "not a credential");
}

TEST_F(Auth, InitialisationGoesFromUninitialisedToInitialisedOnceAndProfilesArePlayersOfTheirOwn) {
  ServicesAuth auth(Connect(), playerFolder.path());
  EXPECT_EQ(auth.State(), ServicesAuth::InitializationState::Uninitialized);
  // Signing in before Initialize() is refused with a code of its own.
  EXPECT_EQ(auth.SignInAnonymously().code, "not_initialized");
  EXPECT_TRUE(auth.Initialize("Primary"));
  EXPECT_EQ(auth.State(), ServicesAuth::InitializationState::Initialized);
  EXPECT_TRUE(auth.Initialize("Other"));  // already initialised: the profile stays "Primary"
  ASSERT_TRUE(auth.SignInAnonymously().ok);
  // Both use the same folder, but SignedIn() does not use the profile "Primary", so the ids must
  // differ.
  EXPECT_NE(auth.PlayerId(), SignedIn(playerFolder)->PlayerId());
  ServicesAuth bad(Connect(), playerFolder.path());
  // A profile name that contains a path is refused, and the object stays uninitialised.
  EXPECT_FALSE(bad.Initialize("../x"));
  EXPECT_EQ(bad.State(), ServicesAuth::InitializationState::Uninitialized);
}

TEST_F(Auth, ANameIsStoredWithAHashAndFourDigits) {
  auto auth = SignedIn(playerFolder);
  EXPECT_EQ(auth->PlayerName(), "");
  platform::ServicesResult result = auth->UpdatePlayerName("Kestrel");
  ASSERT_TRUE(result.ok) << result.error;
  // regex_match has to fit the whole name, so Kestrel#0420 passes while three or five digits would
  // not.
  EXPECT_TRUE(std::regex_match(auth->PlayerName(), std::regex("Kestrel#[0-9]{4}"))) << auth->PlayerName();
  // A second sign-in and then a direct request both return the full name, so the digits are stored
  // and not drawn anew each time.
  EXPECT_EQ(SignedIn(playerFolder)->PlayerName(), auth->PlayerName());
  EXPECT_EQ(auth->connection().Call("GET", "/api/auth/player").body.at("playerName"), auth->PlayerName());
}

TEST_F(Auth, RefusesNamesOutsideTheRules) {
  auto auth = SignedIn(playerFolder);
  // In order: empty, a space, a hash of the player's own, one character over the limit of 50, a
  // byte that UTF-8 never uses, and a control character.
  for (const std::string& name : {std::string(), std::string("two words"), std::string("a#1234"),
                                 std::string(51, 'x'), std::string("bad\xff"), std::string("tab\tbed")}) {
    platform::ServicesResult result = auth->UpdatePlayerName(name);
    EXPECT_EQ(result.code, "bad_request") << name;  // text that is not UTF-8 never leaves the client
  }
  // Letters outside ASCII and a hyphen are allowed, and a name of exactly 50 characters is the
  // longest that passes.
  EXPECT_TRUE(auth->UpdatePlayerName("Zoë-50").ok);
  EXPECT_TRUE(auth->UpdatePlayerName(std::string(50, 'x')).ok);
}

TEST_F(Auth, ARequestWithoutOrWithAWrongTokenIsRefused) {
  auto connection = Connect();
  platform::ServicesResult missing = connection->Call("GET", "/api/auth/player");
  EXPECT_EQ(missing.status, 401);
  EXPECT_EQ(missing.code, "unauthenticated");
  // Hexadecimal but never issued, whereas the later one is not hexadecimal at all. Both get
  // invalid_token, while sending no token gets unauthenticated.
  connection->SetToken(std::string(64, 'a'));
  platform::ServicesResult wrong = connection->Call("GET", "/api/auth/player");
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(wrong.code, "invalid_token");
  connection->SetToken("not even hex");
  EXPECT_EQ(connection->Call("POST", "/api/auth/name", {{"name", "x"}}).code, "invalid_token");
}

TEST_F(Auth, AnExpiredSessionSignsInAgainOnItsOwn) {
  auto auth = SignedIn(playerFolder);
  auth->connection().SetToken(std::string(64, 'b'));  // as a token that the server has forgotten
  // The caller sees only the final success: the connection gets a new session when the token is
  // refused and repeats the request, and the answer names the same player.
  platform::ServicesResult result = auth->connection().Call("GET", "/api/auth/player");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.body.at("playerId"), auth->PlayerId());
}

TEST_F(Auth, TheBackendKnowsTheInstallationByAUserIdOfItsOwnAndTellsOfChanges) {
  platform::BackendAuth backend(Connect(), playerFolder.path());
  std::vector<std::string> changes;
  backend.OnStateChanged([&](const std::string& user) { changes.push_back(user); });
  EXPECT_EQ(backend.CurrentUserId(), "");
  ASSERT_TRUE(backend.SignInAnonymously().ok);
  // Signing in again while signed in keeps the user, so the two calls together report one change.
  ASSERT_TRUE(backend.SignInAnonymously().ok);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], backend.CurrentUserId());
  EXPECT_FALSE(backend.CurrentUserId().empty());
  // The same folder yields different ids for the two services, so one must not be used in place of
  // the other.
  EXPECT_NE(backend.CurrentUserId(), SignedIn(playerFolder)->PlayerId());
}

TEST(Sessions, ATokenExpiresAfterItsLifetime) {
  auto now = std::chrono::steady_clock::time_point{};
  // The clock is a function that reads the local variable by reference, so adding to now moves the
  // time for the sessions without any waiting.
  services::Sessions sessions(std::chrono::seconds(60), [&] { return now; });
  std::string token = sessions.Issue("p1");
  EXPECT_EQ(sessions.PlayerOf(token), "p1");
  now += std::chrono::seconds(59);
  EXPECT_EQ(sessions.PlayerOf(token), "p1");
  // The lifetime excludes its end: at 59 seconds the token still works, at exactly 60 it is gone.
  now += std::chrono::seconds(1);
  EXPECT_EQ(sessions.PlayerOf(token), std::nullopt);
  // The same player gets a different token the second time.
  EXPECT_NE(sessions.Issue("p1"), token);
}

}  // namespace

namespace {

// Everything the services log while it lives.
class LogCapture {
 public:
  // The sink keeps a reference to text_, which must therefore be declared before sink_: members
  // are built in that order and destroyed in reverse.
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(text_)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Takes out this object's own sink and leaves the others. Were it left in, the process-wide
    // logger would later write into a destroyed stream.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

TEST_F(Auth, RefusalsAreLoggedWithoutTheTokenOrTheCredential) {
  LogCapture log;
  auto auth = SignedIn(playerFolder);
  const std::string credential =
      platform::InstallationCredential::LoadOrCreate(ServicesAuth::CredentialPath(playerFolder.path(), ""));
  const std::string wrongToken(64, 'c');
  // A separate connection carries the wrong token, so the session in auth remains usable for the
  // refused name below.
  platform::ServicesConnection wrong(server->url(), server->certificatePath());
  wrong.SetToken(wrongToken);
  EXPECT_EQ(wrong.Call("GET", "/api/auth/player").status, 401);
  EXPECT_EQ(auth->UpdatePlayerName("no#hash").status, 400);
  // A body that breaks off inside the credential: the parser's message would quote it.
  platform::CurlHttpClient http(platform::CurlHttpClient::Options{server->certificatePath(), 10});
  // The body ends right after the credential, with neither the closing quote nor the brace, so it
  // is not valid JSON.
  platform::HttpRequest broken{"POST", server->url() + "/api/auth/anonymous", {}, R"({"credential": ")" + credential};
  EXPECT_EQ(http.Send(broken).status, 400);
  const std::string text = log.text();
  // These two finds prove that the refusals reached the captured log; without them the absence
  // checks below would also pass on an empty text.
  EXPECT_NE(text.find("refused GET /api/auth/player"), std::string::npos) << text;
  EXPECT_NE(text.find("refused POST /api/auth/anonymous"), std::string::npos) << text;
  EXPECT_EQ(text.find(credential), std::string::npos) << text;
  // The first 16 characters are searched too, since a shortened quotation would escape the search
  // for the whole credential.
  EXPECT_EQ(text.find(credential.substr(0, 16)), std::string::npos) << text;
  EXPECT_EQ(text.find(wrongToken), std::string::npos) << text;
}

}  // namespace
