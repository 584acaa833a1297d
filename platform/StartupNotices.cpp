/*
 * Holds start-up messages in order of arrival, without repeats, until Take hands them over and
 * empties the list.
 */
#include "platform/StartupNotices.h"

#include <algorithm>

namespace platform {

void StartupNotices::Add(const std::string& text) {
  if (std::find(waiting_.begin(), waiting_.end(), text) == waiting_.end()) waiting_.push_back(text);
}

std::vector<std::string> StartupNotices::Take() {
  std::vector<std::string> taken;
  taken.swap(waiting_);
  return taken;
}

}  // namespace platform
