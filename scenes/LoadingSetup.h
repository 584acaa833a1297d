#pragma once
// The loading screen of a scene and the long-lived scene controller.
namespace engine {
class World;
}
class LoadingScreen;
class SceneController;

namespace scenes {

/// Builds the loading screen into the scene being built in `world`: a full-screen dark panel
/// over everything, with a progress bar and a percentage label, hidden until a load starts.
/// Returns its LoadingScreen (also LoadingScreen::Instance).
LoadingScreen* BuildLoadingScreen(engine::World& world);

/// Creates the long-lived SceneController (a later call's copy destroys itself).
SceneController* BuildSceneController(engine::World& world);

}  // namespace scenes
