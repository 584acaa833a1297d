#pragma once
// The player level and the skills on the start menu: the level bar at the top right and the
// skill panel with its seven skill cards.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// What BuildSkills made.
struct SkillsPanels {
  engine::GameObject* levelBar = nullptr;  // the level bar with the scene's player level (shown)
  engine::GameObject* skills = nullptr;    // the skill panel's overlay (hidden; a menu button opens it)
};

/// Builds into the menu `canvas`: the level bar (`LevelManager`) at the top right, and the skill
/// panel (`SkillManager`, on a holder that stays active so that level-ups reach it while the
/// overlay is hidden) with one card per skill, the detail area, the upgrade button and "Back".
/// The first card is selected at start. Build it before the not-enough prompt, which must stay
/// on top.
SkillsPanels BuildSkills(engine::World& w, engine::GameObject* canvas);

}  // namespace scenes
