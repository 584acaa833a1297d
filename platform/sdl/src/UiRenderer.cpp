#include "sdl/UiRenderer.h"

#include "Painter.h"
#include "engine/World.h"
#include "sdl/TextCache.h"

namespace platform::sdl {

void UiRenderer::Draw(engine::World&) {}

}  // namespace platform::sdl
