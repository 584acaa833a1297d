#pragma once
// ENet's one-time start for the whole process.

namespace platform {

/// Starts ENet once, whoever asks first.
class EnetLibrary {
 public:
  /// Starts ENet if it has not started; throws std::runtime_error when it cannot.
  static void Start();
};

}  // namespace platform
