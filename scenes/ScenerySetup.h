#pragma once
// The battle field's two sceneries, normal and winter, with their rain and snow.
#include <initializer_list>

class BackGroundChange;

namespace engine {
class World;
}

namespace scenes {

/// Levels in one cycle of sceneries: waves ending in 0 to 4 are normal, 5 to 9 winter.
inline constexpr int kSceneryCycle = 10;

/// Builds both sceneries behind the field (sky, hills, trees, ground; the winter one snowy with
/// bare trees), the rain and the snow, and the BackGroundChange that keeps one of them; a view of
/// each around every x of `views` (a field wider than the screen is seen from more than one).
BackGroundChange* BuildScenery(engine::World& world, std::initializer_list<float> views = {0.0f});

}  // namespace scenes
