#pragma once
// A services server on loopback (a free port, a temporary data folder) and clients for it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ServicesAuth.h"
#include "platform/ServicesConnection.h"
#include "server/ServicesServer.h"

namespace wgtest {

// A temporary folder, removed with everything in it when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wallguard-services-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string path() const { return path_.string(); }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// One started server; `options` may be changed by a test before `Start`.
class ServerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    options.dataFolder = serverFolder / "data";
    options.requestsPerSecond = 1000;
    options.requestBurst = 1000;
  }
  void Start() {
    server = std::make_unique<services::ServicesServer>(options);
    server->Start();
  }
  // A connection that trusts the server's certificate.
  std::shared_ptr<platform::ServicesConnection> Connect() const {
    return std::make_shared<platform::ServicesConnection>(server->url(), server->certificatePath());
  }
  // A signed-in installation whose credential lives in `folder`.
  std::unique_ptr<platform::ServicesAuth> SignedIn(const TempFolder& folder) const {
    auto auth = std::make_unique<platform::ServicesAuth>(Connect(), folder.path());
    EXPECT_TRUE(auth->Initialize());
    platform::ServicesResult result = auth->SignInAnonymously();
    EXPECT_TRUE(result.ok) << result.error;
    return auth;
  }

  TempFolder serverFolder;
  TempFolder playerFolder;
  services::ServerOptions options;
  std::unique_ptr<services::ServicesServer> server;
};

}  // namespace wgtest
