#pragma once
// The time service: the wall clock of the Asia/Colombo zone, for the game's network clock.
#include <chrono>
#include <string>

#include "server/ServiceModule.h"

namespace services {

/// GET "/api/timezone/Asia/Colombo", public: {"datetime": "2024-05-01T16:20:11.987654+05:30", ...}.
class TimeService final : public ServiceModule {
 public:
  void AddRoutes(Router& router) override;

  /// The answer for the universal time `now`.
  static nlohmann::json Answer(std::chrono::system_clock::time_point now);
};

}  // namespace services
