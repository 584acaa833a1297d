/*
 * Starts a real HTTPS server on a loopback port and sends CurlHttpClient requests to it, to see
 * how the outcome of a request depends on the certificate and the status. TlsServer has openssl
 * make a key and certificate in its own folder, binds a free port and serves from a thread until
 * it is destroyed. A test must check made() before it uses url(), because without a certificate
 * there is no server and the port stays 0.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/CurlHttpClient.h"

using platform::CurlHttpClient;
using platform::HttpResponse;

namespace {

// An HTTPS server on loopback with a self-signed certificate made for the test.
class TlsServer {
 public:
  // The process id keeps test processes that run at the same time out of each other's folder.
  TlsServer() : folder_(std::filesystem::temp_directory_path() / ("wallguard-tls-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                          "-addext subjectAltName=IP:127.0.0.1 -keyout " + key() + " -out " + cert() +
                          " >/dev/null 2>&1";
    made_ = std::system(command.c_str()) == 0;
    if (!made_) return;
    server_ = std::make_unique<httplib::SSLServer>(cert().c_str(), key().c_str());
    server_->Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
    server_->Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Binding happens before the thread starts, so port_ is already set when the constructor
    // returns and url() can be used at once.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  ~TlsServer() {
    // Without a certificate neither server nor thread was started. Otherwise stop() makes
    // listen_after_bind return, and the join must follow, since destroying a joinable std::thread
    // ends the process.
    if (server_) {
      server_->stop();
      thread_.join();
    }
    std::filesystem::remove_all(folder_);
  }
  bool made() const { return made_; }
  std::string cert() const { return (folder_ / "cert.pem").string(); }
  std::string key() const { return (folder_ / "key.pem").string(); }
  std::string url(const char* path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  std::filesystem::path folder_;                   // certificate and key
  bool made_ = false;                              // openssl made them
  std::unique_ptr<httplib::SSLServer> server_;     // the server
  int port_ = 0;                                   // where it listens
  std::thread thread_;                             // runs the server
};

TEST(CurlHttpClient, ChecksTheServersCertificate) {
  TlsServer server;
  ASSERT_TRUE(server.made());
  // Default options know nothing of the self-signed certificate, so the TLS handshake fails and no
  // HTTP status is ever received.
  HttpResponse untrusted = CurlHttpClient().Get(server.url("/hello"));
  EXPECT_EQ(untrusted.outcome, HttpResponse::Outcome::ConnectionError);
  EXPECT_FALSE(untrusted.error.empty());

  // Naming the server's own certificate as the trusted one makes the same request succeed.
  CurlHttpClient trusting(CurlHttpClient::Options{server.cert(), 10});
  HttpResponse ok = trusting.Get(server.url("/hello"));
  EXPECT_TRUE(ok.ok()) << ok.error;
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hi");

  // The connection is good and the server answers, so a 404 counts as a ProtocolError that keeps
  // its status, not as a ConnectionError.
  HttpResponse missing = trusting.Get(server.url("/missing"));
  EXPECT_EQ(missing.outcome, HttpResponse::Outcome::ProtocolError);
  EXPECT_EQ(missing.status, 404);
}

}  // namespace
