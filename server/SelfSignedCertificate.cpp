/*
 * Keeps a self-signed certificate and its private key as two PEM files in a folder. Ensure reuses
 * the pair while the key file exists and the certificate is valid for more than a day and names
 * the host; otherwise Make builds both anew. Make fills in the certificate's fields and
 * extensions, signs it, and only then touches the files, so a failure before that leaves the
 * existing pair in place.
 */
#include "server/SelfSignedCertificate.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace services {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("cannot make the TLS certificate: " + what); }

bool IsAddress(const std::string& host) {
  // Sized for an IPv6 address, the larger of the two forms inet_pton may write.
  unsigned char buffer[sizeof(struct in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

std::string AltNames(const std::string& hostName) {
  std::string names = "DNS:localhost,IP:127.0.0.1";
  if (!hostName.empty() && hostName != "localhost" && hostName != "127.0.0.1") {
    // The text is read by OpenSSL's extension syntax, where a comma starts another entry and a
    // colon ends its type. A host name holding either could add names of its own, so a colon
    // passes only inside an IPv6 address.
    for (char c : hostName)
      if (c == ',' || c == ':' || static_cast<unsigned char>(c) <= ' ') {
        if (!(c == ':' && IsAddress(hostName))) Fail("the host name \"" + hostName + "\" is not a host name");
      }
    names += (IsAddress(hostName) ? ",IP:" : ",DNS:") + hostName;
  }
  return names;
}

void AddExtension(X509* certificate, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The certificate is given as both issuer and subject because it signs itself. The "hash" key
  // identifier is computed from the subject's public key, so the key must be set before that
  // extension is added.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) Fail("bad extension " + value);
  // X509_add_ext stores a copy, so the extension made here is still ours to free.
  X509_add_ext(certificate, extension, -1);
  X509_EXTENSION_free(extension);
}

// Opens `path` for writing with `mode`, replacing a file that was there.
std::unique_ptr<FILE, int (*)(FILE*)> OpenFor(const std::string& path, mode_t mode) {
  ::unlink(path.c_str());
  // With O_EXCL the open succeeds only if it creates the file, so the key never lands in an
  // existing file or behind a link. The fchmod then sets the exact mode, whatever the umask took
  // away.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 || ::fchmod(fd, mode) != 0) {
    if (fd >= 0) ::close(fd);
    Fail("cannot write " + path);
  }
  FILE* file = ::fdopen(fd, "w");
  if (!file) {
    ::close(fd);
    Fail("cannot write " + path);
  }
  // The stream now owns the descriptor, and fclose closes both.
  return {file, &std::fclose};
}

// True when the certificate at `path` is still valid for a day and names `hostName`.
bool StillServes(const std::string& path, const std::string& hostName) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
  if (!file) return false;
  std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_X509(file.get(), nullptr, nullptr, nullptr), &X509_free);
  if (!certificate) return false;
  time_t tomorrow = std::time(nullptr) + 24 * 60 * 60;
  // X509_cmp_time gives a negative number for an earlier or equal time and 0 for an error, so an
  // unreadable date also leads to a new certificate.
  if (X509_cmp_time(X509_get0_notAfter(certificate.get()), &tomorrow) <= 0) return false;
  if (hostName.empty()) return true;
  // Addresses and DNS names are separate kinds of entries in a certificate, so each needs its own
  // check.
  if (IsAddress(hostName)) return X509_check_ip_asc(certificate.get(), hostName.c_str(), 0) == 1;
  return X509_check_host(certificate.get(), hostName.c_str(), hostName.size(), 0, nullptr) == 1;
}

}  // namespace

SelfSignedCertificate SelfSignedCertificate::Ensure(const std::string& folder, const std::string& hostName) {
  std::filesystem::create_directories(folder);
  SelfSignedCertificate made;
  made.certificatePath_ = (std::filesystem::path(folder) / "services-cert.pem").string();
  made.keyPath_ = (std::filesystem::path(folder) / "services-key.pem").string();
  // A certificate that runs out or lacks the host name is made again, with a new key.
  if (!std::filesystem::exists(made.keyPath_) || !StillServes(made.certificatePath_, hostName))
    Make(made.certificatePath_, made.keyPath_, hostName);
  else
    ::chmod(made.keyPath_.c_str(), 0600);
  return made;
}

void SelfSignedCertificate::Make(const std::string& certificatePath, const std::string& keyPath,
                                 const std::string& hostName) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  if (!key) Fail("no key");
  std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  X509* x = certificate.get();
  // Versions count from 0, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(x, 2);
  std::unique_ptr<BIGNUM, decltype(&BN_free)> serial(BN_new(), &BN_free);
  BN_rand(serial.get(), 64, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
  BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(x));
  // Starting an hour in the past lets clients whose clocks run slightly behind accept a new
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(x), -60 * 60);
  X509_gmtime_adj(X509_getm_notAfter(x), 60L * 60 * 24 * 3650);
  X509_set_pubkey(x, key.get());
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Wallguard services"),
                             -1, -1, 0);
  // An issuer equal to the subject is what marks the certificate as self-signed.
  X509_set_issuer_name(x, name);
  AddExtension(x, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(x, NID_key_usage, "critical,digitalSignature,keyCertSign");
  AddExtension(x, NID_ext_key_usage, "serverAuth");
  AddExtension(x, NID_subject_key_identifier, "hash");
  AddExtension(x, NID_subject_alt_name, AltNames(hostName));
  // The signature covers everything set above, so any later change to the certificate would make
  // it invalid.
  if (X509_sign(x, key.get(), EVP_sha256()) == 0) Fail("signing failed");

  auto keyFile = OpenFor(keyPath, 0600);
  if (PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    Fail("cannot write " + keyPath);
  auto certificateFile = OpenFor(certificatePath, 0644);
  if (PEM_write_X509(certificateFile.get(), x) != 1) Fail("cannot write " + certificatePath);
}

}  // namespace services
