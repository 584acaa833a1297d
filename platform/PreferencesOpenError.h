#pragma once
// Why the preferences database could not be opened.
#include <stdexcept>
#include <string>

namespace platform {

/// The preferences database cannot be used; its files were left as they were.
class PreferencesOpenError : public std::runtime_error {
 public:
  enum class Reason {
    AlreadyRunning,  // another copy of the game holds the data folder
    NotWritable,     // the database (or its folder) cannot be opened for writing
  };
  PreferencesOpenError(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}
  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace platform
