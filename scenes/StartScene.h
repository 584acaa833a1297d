#pragma once
// Scene 0 for now: a placeholder menu drawn with the widgets over a row of the generated
// fighters and monsters playing their poses, in front of a wall, a house and a flag.
namespace engine {
class World;
}

namespace scenes {

/// Builds the start scene into `world`.
void BuildStartScene(engine::World& world);

}  // namespace scenes
