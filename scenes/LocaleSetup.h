#pragma once
// The language of the start scene: the long-lived language manager.
namespace engine {
class World;
}

namespace scenes {

/// Name of the string table that holds every text of the game.
inline constexpr const char* kGameStringTable = "Game";
/// The language used until the player chooses one.
inline constexpr const char* kInitialLocale = "English";

/// Creates the long-lived LanguageManager (after the progress store: it reads the preferences).
void BuildLocale(engine::World& world);

}  // namespace scenes
