#include "engine/render/SpriteRenderer.h"

namespace engine {

float SpriteRenderer::depth() const { return transform().position().z; }

}  // namespace engine
