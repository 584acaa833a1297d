/*
 * Turns the current store's pointer into a reference, sparing callers null checks.
 */
#include "platform/Preferences.h"

#include <stdexcept>

namespace platform {

Preferences& Prefs() {
  Preferences* p = Preferences::Current();
  if (!p) throw std::logic_error("no preferences store is set up");
  return *p;
}

}  // namespace platform
