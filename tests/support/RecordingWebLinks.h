#pragma once
// The browser of the tests: it keeps the links it was asked to open.
#include <string>
#include <vector>

#include "platform/WebLinks.h"

namespace wgtest {

class RecordingWebLinks : public platform::WebLinks {
 public:
  RecordingWebLinks() { platform::WebLinks::SetCurrent(this); }
  ~RecordingWebLinks() override { platform::WebLinks::SetCurrent(nullptr); }
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;  // links opened, in order
};

}  // namespace wgtest
