#pragma once
// A services server on loopback, the game's social clients connected to it and a headless world.
#include <string>

#include "engine/Log.h"
#include "engine/Task.h"
#include "server/ServerFixture.h"
#include "social/SocialServices.h"
#include "support/Harness.h"

namespace wgtest {

class SocialFixture : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    Start();
    SocialServices::Connect(server->url(), server->certificatePath(), playerFolder.path());
    engine::LogCapture::Clear();
  }
  void TearDown() override { SocialServices::Disconnect(); }

  // Runs frames until `task` has ended and gives its result (or rethrows its error).
  template <class T>
  T Await(engine::Task<T>& task) {
    EXPECT_TRUE(harness.StepUntilReal([&task] { return task.IsDone(); }));
    return task.Get();
  }

  // How many lines of the log hold `text`.
  static int LinesWith(const std::string& text) {
    int count = 0;
    for (const engine::LogLine& line : engine::LogCapture::Lines())
      if (line.message.find(text) != std::string::npos) ++count;
    return count;
  }

  Harness harness;
};

}  // namespace wgtest
