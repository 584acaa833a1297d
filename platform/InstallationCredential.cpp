#include "platform/InstallationCredential.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::size_t kHexLength = 64;

bool IsCredential(const std::string& text) {
  if (text.size() != kHexLength) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string Made() {
  unsigned char bytes[kHexLength / 2];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("the random generator failed");
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0f]);
  }
  return text;
}

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw std::runtime_error("the services credential " + path + ": " + what + " (" + std::strerror(errno) + ")");
}

std::string Read(int fd, const std::string& path) {
  char buffer[kHexLength + 2];
  ssize_t got = ::read(fd, buffer, sizeof buffer);
  if (got < 0) Fail("cannot be read", path);
  std::string text(buffer, static_cast<std::size_t>(got));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!IsCredential(text)) {
    errno = 0;
    throw std::runtime_error("the services credential " + path + " holds no credential; it is left as it is");
  }
  return text;
}

// The credential in `path`, or nothing when there is no such file.
std::optional<std::string> ReadExisting(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot be opened", path);
  }
  // A file that others can read is narrowed to its owner.
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(fd, 0600);
  try {
    std::string text = Read(fd, path);
    ::close(fd);
    return text;
  } catch (...) {
    ::close(fd);
    throw;
  }
}

}  // namespace

std::string InstallationCredential::LoadOrCreate(const std::string& path) {
  if (auto existing = ReadExisting(path)) return *existing;
  // A file of its own for each writer (mkstemp makes it 0600), so that racing first uses never
  // write into each other's file; link() then publishes a complete one.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) Fail("cannot be written", path);
  const std::string line = Made() + "\n";
  bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                 ::fsync(fd) == 0;
  ::close(fd);
  // link() keeps a credential that another copy made first: both then use the same one.
  if (!written || (::link(temporary.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
    ::unlink(temporary.c_str());
    Fail("cannot be written", path);
  }
  ::unlink(temporary.c_str());
  if (auto made = ReadExisting(path)) return *made;
  Fail("vanished after it was written", path);
}

}  // namespace platform
