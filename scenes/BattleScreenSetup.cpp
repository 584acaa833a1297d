#include "scenes/BattleScreenSetup.h"

#include "art/Art.h"
#include "battle/GameManager.h"
#include "core/Selection.h"
#include "battle/UIManager.h"
#include "scenes/AbilitySetup.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/BackKey.h"
#include "scenes/BattleSetup.h"
#include "scenes/EndPanel.h"
#include "scenes/MenuPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;

constexpr int kScreenCanvasOrder = 20;           // over the battle's canvases and the menu
constexpr int kPauseButtonOrder = 10;            // with the battle's canvases
constexpr Rect kPauseButton{1676, 260, 220, 90};  // under the banner of a running battle
constexpr engine::Vec2 kPauseWindow{800, 520};
constexpr engine::Vec2 kEndWindow{900, 560};
constexpr engine::Vec2 kBuyWindow{900, 480};

// One outcome's part of the end panel's window: its title and its line.
GameObject* Outcome(engine::World& w, GameObject* window, const char* name, const char* title,
                    engine::Color titleColor, const char* line, engine::Color lineColor) {
  GameObject* part = CreateWidget(w, name, window);
  RectOf(*part)->Stretch();
  Label(w, part, {0, 60, kEndWindow.x, 120}, title, 96, TextAnchor::MiddleCenter, titleColor)->fontStyle =
      FontStyle::Bold;
  Label(w, part, {0, 190, kEndWindow.x, 70}, line, 44, TextAnchor::MiddleCenter, lineColor);
  return part;
}

// The pause panel over a running battle: resume or quit the wave. Returns its overlay.
GameObject* BuildPause(engine::World& w, GameObject* canvas, GameManager& gm, BackKey& back) {
  GameObject* overlay = Overlay(w, canvas, "PausePanel");
  GameObject* window = Dialog(w, overlay, kPauseWindow, "Paused");
  Handle<GameObject> panel(overlay);
  Handle<GameManager> battle(&gm);
  auto pause = [panel, battle] {
    if (!battle || !battle->GetIsStart()) return;  // only a running battle pauses
    if (panel) panel->SetActive(true);
    battle->PauseGame();
  };
  auto resume = [panel, battle] {
    if (panel) panel->SetActive(false);
    if (battle) battle->ResumeGame();
  };
  MenuButton(w, window, {(kPauseWindow.x - 400) / 2, 150, 400, 110}, "Resume")->onClick.AddListener(resume);
  MenuButton(w, window, {(kPauseWindow.x - 400) / 2, 300, 400, 110}, "Quit Wave")->onClick.AddListener([panel, battle] {
    if (panel) panel->SetActive(false);
    if (battle) battle->QuitWave();
  });

  GameObject* layer = BattleLayer(w, "PauseButton", kPauseButtonOrder, gm);
  MenuButton(w, layer, kPauseButton, "Pause")->onClick.AddListener(pause);
  back.Add(overlay, resume);
  back.nothingOpen = pause;
  return overlay;
}

// The end panel: won or lost, and the button back to the menu.
EndPanel* BuildEnd(engine::World& w, GameObject* canvas, GameManager& gm, BackKey& back) {
  GameObject* holder = CreateWidget(w, "EndPanel", canvas);
  RectOf(*holder)->Stretch();
  auto* end = holder->AddComponent<EndPanel>();
  end->gameManager = &gm;
  GameObject* overlay = Overlay(w, holder, "End");
  GameObject* window = Dialog(w, overlay, kEndWindow, "");
  end->panel = overlay;

  GameObject* win = Outcome(w, window, "Win", "VICTORY", kGold, "The wall held!", kPaper);
  GameObject* badge = CreateWidget(w, "10gem", win);
  RectOf(*badge)->Place({0, 0}, {(kEndWindow.x - 240) / 2, 270}, {240, 90});
  Icon(w, badge, {0, 5, 80, 80}, art::kGem);
  Text* ten = Number(w, badge, {90, 0, 150, 90}, 56);
  ten->text = "+10";
  ten->color = kGold;
  end->winPanel = win;
  end->tenGem = badge;

  end->losePanel = Outcome(w, window, "Lose", "DEFEAT", kPaper, "The wall has fallen!", kGold);

  Handle<EndPanel> ends(end);
  auto toMenu = [ends] {
    if (ends) ends->BackToMenu();
  };
  MenuButton(w, window, {(kEndWindow.x - 360) / 2, 400, 360, 110}, "Menu")->onClick.AddListener(toMenu);
  back.Add(overlay, toMenu);
  return end;
}

// The buy panel that the way back to the menu offers from wave 5 on: the gems of the shop.
GameObject* BuildBuy(engine::World& w, GameObject* canvas, GameManager& gm, BackKey& back) {
  GameObject* overlay = Overlay(w, canvas, "BuyPanel");
  GameObject* window = Dialog(w, overlay, kBuyWindow, "Gems");
  Icon(w, window, {(kBuyWindow.x - 120) / 2, 110, 120, 120}, art::kGem);
  Label(w, window, {0, 230, kBuyWindow.x, 70}, "Get gems for the next waves!", 40, TextAnchor::MiddleCenter, kPaper);
  Button* shop = MenuButton(w, window, {80, 330, 340, 110}, "Shop");
  shop->onClick.AddListener([] {
    if (UIManager::Instance) UIManager::Instance->ActivePanel(Selection::Types::gems);
    else engine::Debug::LogError("BuyPanel: no UIManager opens the shop");
  });
  ClosesOverlay(shop, overlay);
  ClosesOverlay(MenuButton(w, window, {kBuyWindow.x - 420, 330, 340, 110}, "Back"), overlay);
  gm.buyPanel = overlay;
  back.Add(overlay);
  return overlay;
}

}  // namespace

EndPanel* BuildBattleScreen(engine::World& w, GameManager& gm, BackKey& back) {
  GameObject* canvas = CreateWidget(w, "BattleScreen", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kScreenCanvasOrder;
  BuildBuy(w, canvas, gm, back);
  BuildPause(w, canvas, gm, back);
  BuildAbilities(w, gm);
  return BuildEnd(w, canvas, gm, back);
}

}  // namespace scenes
