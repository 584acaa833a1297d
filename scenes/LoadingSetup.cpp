/*
 * Builds the loading overlay and the scene controller, two separate objects. The overlay is a
 * canvas with a hidden panel that holds the bar and the label; the LoadingScreen component on the
 * canvas gets all three to drive. The bar is a Slider used only for display, whose fill image
 * shows the progress.
 */
#include "scenes/LoadingSetup.h"

#include "art/Art.h"
#include "core/LoadingScreen.h"
#include "core/SceneController.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

constexpr int kLoadingSortingOrder = 1000;          // over every other canvas
constexpr Color kShade = Color::Rgb(12, 10, 18, 235);  // the panel over the scene
constexpr Color kBarFill = Color::Rgb(240, 170, 50);
constexpr Color kLabel = Color::Rgb(250, 245, 230);
constexpr engine::Vec2 kBarSize{900, 48};
// With the offsets below, the bar covers 16 to 64 px below the centre and the label, centred at 40
// - 90 = -50, covers 90 to 10 px above it.
constexpr float kBarFromCentre = 40;    // the bar's centre below the screen's centre, px
constexpr float kLabelAboveBar = 90;    // the label's centre above the bar's, px
constexpr int kLabelFontSize = 56;
constexpr bool kAltStore = WG_ALT_STORE;  // the build for the alternative app store (cmake -DWG_ALT_STORE=ON)

Slider* BuildBar(engine::World& w, GameObject* panel) {
  GameObject* bar = CreateWidget(w, "Bar", panel);
  RectOf(*bar)->Place({0.5f, 0.5f}, {0, kBarFromCentre}, kBarSize);
  auto* slider = bar->AddComponent<Slider>();
  slider->interactable = false;  // progress, not a control
  auto* track = bar->AddComponent<Image>();
  track->sprite = art::kSliderTrack;
  track->type = ImageType::Sliced;
  GameObject* fillArea = CreateWidget(w, "Fill Area", bar);
  // The insets leave 888 x 32 px of the 900 x 48 bar, so the track's edge stays visible around a
  // full bar.
  RectOf(*fillArea)->Stretch(6, 8, 6, 8);
  GameObject* fill = CreateWidget(w, "Fill", fillArea);
  RectOf(*fill)->Stretch();  // the slider moves its anchors
  fill->AddComponent<Image>()->color = kBarFill;
  slider->fillRect = RectOf(*fill);
  return slider;
}

Text* BuildLabel(engine::World& w, GameObject* panel) {
  GameObject* o = CreateWidget(w, "Percentage", panel);
  RectOf(*o)->Place({0.5f, 0.5f}, {0, kBarFromCentre - kLabelAboveBar}, {kBarSize.x, 80});
  auto* label = o->AddComponent<Text>();
  label->fontSize = kLabelFontSize;
  label->fontStyle = FontStyle::Bold;
  label->alignment = TextAnchor::MiddleCenter;
  label->color = kLabel;
  // Keeps the label from being a touch target; the panel behind it takes the touches.
  label->raycastTarget = false;
  return label;
}

}  // namespace

LoadingScreen* BuildLoadingScreen(engine::World& world) {
  GameObject* root = CreateWidget(world, "LoadingScreen", nullptr);
  root->AddComponent<Canvas>()->sortingOrder = kLoadingSortingOrder;
  GameObject* panel = CreateWidget(world, "Loading Panel", root);
  RectOf(*panel)->Stretch();
  panel->AddComponent<Image>()->color = kShade;  // catches the touches while loading
  // Sits on the root, not on the panel, so hiding the panel leaves the component's own object
  // active.
  auto* screen = root->AddComponent<LoadingScreen>();
  screen->loadingScreen = panel;
  screen->slider = BuildBar(world, panel);
  screen->text = BuildLabel(world, panel);
  panel->SetActive(false);
  return screen;
}

SceneController* BuildSceneController(engine::World& world) {
  auto* controller = world.CreateObject("SceneController")->AddComponent<SceneController>();
  // Fixed when the program is compiled, so a change of WG_ALT_STORE needs a new build.
  controller->isAltStore = kAltStore;
  return controller;
}

}  // namespace scenes
