#pragma once
// The daily missions of the start scene: the long-lived missions manager with the links of the
// link missions, and the reward menu's missions tab with its three rows and the seven day markers.
#include <vector>

class DailyEventButton;
class DailyEventDatButton;
class DailyEventManager;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// What BuildMissionsPanel made.
struct MissionsPanel {
  engine::GameObject* tab = nullptr;         // the tab (the reward menu shows and hides it)
  std::vector<DailyEventButton*> rows;       // today's three missions, slots 0 to 2
  std::vector<DailyEventDatButton*> days;    // the markers of days 1 to 7
};

/// Creates the long-lived missions manager, with the pages of the link missions read from the
/// settings "youtubeUrl", "instagramUrl", "storeUrl" (the rating mission) and "discordUrl"
/// (a link left empty makes its mission a plain counted one). Call it after the progress store
/// and the network clock are created.
DailyEventManager* BuildDailyMissions(engine::World& world);

/// Builds the missions tab, filling `parent` (1520 x 580 px): three mission rows and the seven
/// day markers of the streak.
MissionsPanel BuildMissionsPanel(engine::World& world, engine::GameObject* parent);

}  // namespace scenes
