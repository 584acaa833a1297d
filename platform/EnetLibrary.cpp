/*
 * Runs ENet's start under a process-wide once flag; a throw leaves the flag unset, so a later
 * Start tries again.
 */
#include "platform/EnetLibrary.h"

#include <mutex>
#include <stdexcept>

#include <enet/enet.h>

namespace platform {

void EnetLibrary::Start() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (enet_initialize() != 0) throw std::runtime_error("ENet could not start");
  });
}

}  // namespace platform
