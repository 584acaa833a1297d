/*
 * Starts the sign-in as a task and polls it from a coroutine, so frames go on meanwhile.
 */
#include "social/StartupSignIn.h"

#include "engine/Log.h"
#include "engine/Task.h"
#include "engine/World.h"
#include "social/ServiceAuthenticator.h"

bool StartupSignIn::Finished(const engine::World& world) {
  const StartupSignIn* startup = world.FindObjectOfType<StartupSignIn>();
  return !startup || startup->done();
}

void StartupSignIn::Start() { StartCoroutine(Run()); }

engine::Routine StartupSignIn::Run() {
  engine::Task<> signIn = ServiceAuthenticator::SignIn();
  co_await engine::WaitUntil{[&signIn] { return signIn.IsDone(); }};
  // Get rethrows the task's error; catching it lets done_ turn true after a failure too, which
  // Finished relies on.
  try {
    signIn.Get();
  } catch (const std::exception& e) {
    engine::Debug::LogError("Sign-in: the online services could not be reached: {}", e.what());
  }
  done_ = true;
}
