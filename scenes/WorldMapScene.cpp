#include "scenes/WorldMapScene.h"

#include "art/Art.h"
#include "core/LoadingScreen.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/LoadingSetup.h"
#include "scenes/Scenes.h"
#include "scenes/Widgets.h"

namespace scenes {

using namespace engine::ui;
using engine::Color;
using engine::GameObject;

void BuildWorldMapScene(engine::World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color::Rgb(70, 130, 190);

  // Land, with houses where the cities will stand.
  GameObject* land = w.CreateObject("Land");
  land->transform().SetPosition({0, -0.5f, 60});
  land->transform().SetLocalScale({14 * 16, 7.5f * 16, 1});
  land->AddComponent<engine::SpriteRenderer>(art::kWhite, Color::Rgb(110, 170, 80));
  const engine::Vec2 cities[] = {{-5, 1.5f}, {-1.5f, -2}, {2, 2}, {5, -1}};
  for (engine::Vec2 c : cities) {
    GameObject* house = w.CreateObject("City");
    house->transform().SetPosition({c.x, c.y, 20});
    house->transform().SetLocalScale({0.8f, 0.8f, 1});
    house->AddComponent<engine::SpriteRenderer>(art::kHouse);
  }

  GameObject* canvas = CreateWidget(w, "Map UI", nullptr);
  canvas->AddComponent<Canvas>();
  Box(w, canvas, {660, 24, 600, 110}, art::kPanel);
  Label(w, canvas, {660, 24, 600, 110}, "World Map", 56, TextAnchor::MiddleCenter, kPaper)->fontStyle =
      FontStyle::Bold;
  Button* back = MenuButton(w, canvas, {40, 940, 260, 100}, "Back");
  back->onClick.AddListener([] {
    if (LoadingScreen::Instance) LoadingScreen::Instance->levelLoad(kStart);
  });
  BuildLoadingScreen(w);
}

}  // namespace scenes
