/*
 * Builds the popup as a canvas that stays active with a panel inside it that is shown and hidden.
 * The popup component sits on the canvas and gets the accept button, the panel and the text, while
 * closing is wired here and needs nothing from the component.
 */
#include "scenes/InvitationSetup.h"

#include "art/Art.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "multiplayer/MultiPlayerManagerUI.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;

constexpr int kInvitationSortingOrder = 1200;  // over every other canvas
constexpr float kWidth = 1100;                 // the popup, centred near the top
constexpr float kHeight = 360;
constexpr engine::Color kBacking = engine::Color::Rgb(58, 52, 84);  // behind the see-through frame

}  // namespace

MultiPlayerManagerUI* BuildInvitation(engine::World& w) {
  GameObject* canvas = CreateWidget(w, "Invitation", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kInvitationSortingOrder;
  auto* popup = canvas->AddComponent<MultiPlayerManagerUI>();

  // Centred on a 1920 px wide layout: (1920 - 1100) / 2 = 410, so it spans x 410 to 1510.
  const engine::Rect r{(1920 - kWidth) / 2, 60, kWidth, kHeight};
  GameObject* panel = CreateWidget(w, "InvitationPanel", canvas);
  RectOf(*panel)->Stretch();
  Box(w, panel, {r.x + 8, r.y + 8, r.width - 16, r.height - 16}, art::kWhite)->color = kBacking;
  GameObject* frame = &Box(w, panel, r, art::kPanel)->gameObject();
  Text* text = Label(w, frame, {50, 40, kWidth - 100, 160}, "", 40, TextAnchor::MiddleCenter, kPaper);
  // The buttons span 210 to 530 and 570 to 890 in the frame, 40 px apart around its middle at 550.
  Button* accept = MenuButton(w, frame, {kWidth / 2 - 340, 220, 320, 100}, "Accept");
  Button* close = MenuButton(w, frame, {kWidth / 2 + 20, 220, 320, 100}, "Close");
  close->onClick.AddListener([panel] { panel->SetActive(false); });
  panel->SetActive(false);

  popup->acceptBtn = accept;
  popup->panel = panel;
  popup->oppenentName = text;
  return popup;
}

}  // namespace scenes
