#include "server/events/ServerEvent.h"

namespace services {

std::string ServerEvent::Wire() const {
  // The JSON text is one line (no indent), so one "data:" line carries it whole.
  return "event: " + name + "\ndata: " + data.dump() + "\n\n";
}

}  // namespace services
