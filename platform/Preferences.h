#pragma once
// The preferences store: integers and strings by key, kept for the player between runs.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A key-value store of integers and strings. Reads are served from memory; writes take effect
/// in memory at once and reach the disk without blocking the caller. A key holds one value of
/// one type; writing the other type replaces it.
class Preferences {
 public:
  virtual ~Preferences() = default;

  /// True when `key` holds a value of either type.
  virtual bool HasKey(std::string_view key) const = 0;
  /// The integer under `key`, or `defaultValue` when there is none.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  /// The string under `key`, or `defaultValue` when there is none.
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  /// Waits until every write made so far is committed to the disk: true when they are, false
  /// when a commit failed meanwhile (the store keeps them and goes on trying).
  virtual bool Flush() = 0;

  /// The store the game uses; nullptr until the app (or a test) sets one.
  static Preferences* Current() { return current_; }
  /// Makes `store` the game's store (not owned; nullptr clears it).
  static void SetCurrent(Preferences* store) { current_ = store; }

 private:
  static inline Preferences* current_ = nullptr;  // the game's store, owned by the app
};

/// The game's store; throws std::logic_error when none was set.
Preferences& Prefs();

}  // namespace platform
