#pragma once
// The guides of a new player: the start prompt and the overlay of the start scene, and the
// overlay of the world map, with every step's layout and text.
namespace engine {
class World;
}
class Tutorial;
class TroopAddButton;
class TutorialMap;

namespace scenes {

/// Builds the start scene's guide over every other canvas but the loading screen, and links it
/// to the menu's controls; build it after the menu, the battle controls and the panels. A control
/// it cannot find is an error in the log.
Tutorial* BuildTutorial(engine::World& w);
/// Builds the world map's guide and links it to point 1 and to `swordAdd`, the swordsmen's add
/// button of the troop panel; build it after them.
TutorialMap* BuildTutorialMap(engine::World& w, TroopAddButton* swordAdd);

}  // namespace scenes
