#pragma once
// The mark of an object made by ObjectTemplate::Reuse.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

/// Sits on the root of an object made by ObjectTemplate::Reuse and knows where the template
/// keeps its given-back objects (ObjectTemplate::Recycle puts it there).
class Recyclable : public Component {
 public:
  std::weak_ptr<std::vector<Handle<GameObject>>> kept;  // the template's given-back objects
};

}  // namespace engine
