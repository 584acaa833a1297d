/*
 * Tests signing in to the game services and to the backend against a loopback server. Calls return
 * tasks or run inside components, so each test steps frames until the work is done and only then
 * inspects the auth state and the log. The fixture clears the log during set-up, which lets a
 * count of matching lines stand for the number of sign-ins.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/BackendAuth.h"
#include "platform/ServicesAuth.h"
#include "social/AuthManager.h"
#include "social/ServiceAuthenticator.h"
#include "social/StartupSignIn.h"
#include "social/SocialFixture.h"

namespace {

using wgtest::SocialFixture;
constexpr const char* kSignedIn = "Signed in to the game services";

TEST_F(SocialFixture, OnlyTheCallThatInitialisesTheServicesSignsIn) {
  // Two callers in one frame: one initialises and signs in, the other finds them initialising.
  engine::Task<> first = ServiceAuthenticator::SignIn();
  // Started before any frame is stepped for the first, so the two calls overlap.
  engine::Task<> second = ServiceAuthenticator::SignIn();
  Await(first);
  Await(second);
  EXPECT_TRUE(SocialServices::Auth()->IsSignedIn());
  // A later caller finds them initialised.
  engine::Task<> later = ServiceAuthenticator::SignIn();
  Await(later);
  EXPECT_EQ(LinesWith(kSignedIn), 1);
}

// Sign-in belongs to the call that performs the initialisation; with that done beforehand, the
// task still ends, but no player is signed in.
TEST_F(SocialFixture, SignInAfterAnotherComponentInitialisedTheServicesDoesNotSignIn) {
  ASSERT_TRUE(SocialServices::Auth()->Initialize());
  engine::Task<> signIn = ServiceAuthenticator::SignIn();
  Await(signIn);
  EXPECT_FALSE(SocialServices::Auth()->IsSignedIn());
  EXPECT_EQ(LinesWith(kSignedIn), 0);
}

TEST(ServiceAuthenticator, ProfileNamesKeepOnlyLettersDigitsSpacesAndHyphens) {
  EXPECT_EQ(ServiceAuthenticator::CleanProfileName("Pri!ma#ry 2-b"), "Primary 2-b");
}

TEST_F(SocialFixture, StartUpSignsInAndLogsThePlayer) {
  harness.LoadScene([](engine::World& w) { w.CreateObject("StartupSignIn")->AddComponent<StartupSignIn>(); });
  auto* startup = harness.world().FindObjectOfType<StartupSignIn>();
  ASSERT_TRUE(harness.StepUntilReal([startup] { return startup->done(); }));
  // The player id is read only after start-up is done. The text stops at "(no name" and matches as
  // a substring, so whatever follows in the line doesn't matter.
  EXPECT_EQ(LinesWith(kSignedIn + std::string(" as player ") + SocialServices::Auth()->PlayerId() + " (no name"), 1);
}

TEST_F(SocialFixture, UnreachableServicesAreAnErrorInTheLog) {
  // Stopped after set-up has configured the clients, so the failure first shows during start-up
  // sign-in.
  server->Stop();
  harness.LoadScene([](engine::World& w) { w.CreateObject("StartupSignIn")->AddComponent<StartupSignIn>(); });
  auto* startup = harness.world().FindObjectOfType<StartupSignIn>();
  // done() must turn true after a failure as well, or this wait would time out.
  ASSERT_TRUE(harness.StepUntilReal([startup] { return startup->done(); }));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "the online services could not be reached"));
  EXPECT_FALSE(SocialServices::Auth()->IsSignedIn());
}

TEST_F(SocialFixture, OnlyTheFirstAuthManagerSignsInToTheBackend) {
  harness.LoadScene([](engine::World& w) {
    w.CreateObject("AuthManager")->AddComponent<AuthManager>();
    w.CreateObject("AuthManager copy")->AddComponent<AuthManager>();
  });
  AuthManager* kept = AuthManager::Instance;
  ASSERT_NE(kept, nullptr);
  // The user is empty until the backend answers; the dereference below relies on this wait.
  ASSERT_TRUE(harness.StepUntilReal([kept] { return kept->getUser().has_value(); }));
  EXPECT_EQ(AuthManager::Instance, kept);
  EXPECT_EQ(*kept->getUser(), SocialServices::Backend()->CurrentUserId());
  // Time enough for a second sign-in to come back, had one been sent.
  harness.StepUntilReal([] { return LinesWith("Signed in to the backend") > 1; }, std::chrono::milliseconds(500));
  EXPECT_EQ(LinesWith("Signed in to the backend"), 1);
}

}  // namespace
