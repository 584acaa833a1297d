#pragma once
// The server's TLS certificate and key, made at the first start and kept in the data folder.
#include <string>

namespace services {

/// A self-signed certificate for the services (ECDSA P-256), valid for "localhost", 127.0.0.1
/// and the configured host name. The key file is readable by its owner only (mode 0600).
class SelfSignedCertificate {
 public:
  /// The certificate and key in `folder` ("services-cert.pem", "services-key.pem"); made when
  /// either is missing, the certificate runs out within a day or does not name `hostName`.
  /// Throws std::runtime_error when they cannot be made or written.
  static SelfSignedCertificate Ensure(const std::string& folder, const std::string& hostName);

  const std::string& certificatePath() const { return certificatePath_; }
  const std::string& keyPath() const { return keyPath_; }

 private:
  static void Make(const std::string& certificatePath, const std::string& keyPath, const std::string& hostName);

  std::string certificatePath_;  // PEM certificate, also what clients trust
  std::string keyPath_;          // PEM private key, mode 0600
};

}  // namespace services
