/*
 * Centres the bar on its object's position plus an unrotated offset.
 */
#include "engine/render/HealthBar.h"

#include "engine/Transform.h"

namespace engine {

Vec2 HealthBar::centre() const { return transform().position().xy() + offset; }

}  // namespace engine
