/*
 * Puts together the bank's button on the menu, its dialog and the BankGUI that drives both.
 * BuildBank makes the button and its animator first, then the dialog, and hands the widgets to
 * BankGUI through its fields as they are created. Showing the overlay triggers a redraw through
 * OnShown, but only when a BankManager exists, which BuildBankManager creates separately.
 */
#include "scenes/BankSetup.h"

#include "art/Art.h"
#include "economy/BankGUI.h"
#include "economy/BankManager.h"
#include "engine/Animator.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/MenuPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Rect;
using namespace engine::ui;

constexpr Rect kOpener{20, 140, 260, 90};  // under the currency bar
constexpr engine::Vec2 kBankWindow{1000, 700};

// The opener glows while the bank holds coins.
std::shared_ptr<const engine::AnimatorController> OpenerAnimation() {
  // Parsed on the first call; later calls share the same read-only controller.
  static const auto controller = engine::AnimatorController::Parse("Bank", R"(
bool isAvailable = false
state Idle length=1 loop
state Available length=1 loop
default Idle
Idle -> Available when isAvailable
Available -> Idle when !isAvailable
)");
  return controller;
}

Text* Bold(engine::World& w, GameObject* parent, Rect r, int size, engine::Color color) {
  Text* t = Label(w, parent, r, "", size, TextAnchor::MiddleCenter, color);
  t->fontStyle = FontStyle::Bold;
  return t;
}

void BuildSwitch(engine::World& w, GameObject* window, BankGUI& bank) {
  Label(w, window, {120, 500, 560, 80}, "Remind me when the bank is full", 32, TextAnchor::MiddleLeft, kPaper);
  Image* box = Box(w, window, {720, 500, 80, 80}, art::kToggleOff, ImageType::Simple);
  Image* check = Box(w, &box->gameObject(), {0, 0, 80, 80}, art::kToggleOn, ImageType::Simple);
  // Lets a press on the check mark reach the box beneath it, which holds the Toggle.
  check->raycastTarget = false;
  auto* toggle = box->gameObject().AddComponent<Toggle>();
  toggle->graphic = check;
  bank.notificationToggle = toggle;
}

}  // namespace

void BuildBankManager(engine::World& w) { w.CreateObject("BankManager")->AddComponent<BankManager>(); }

BankPanels BuildBank(engine::World& w, GameObject* canvas) {
  BankPanels made;
  Button* opener = MenuButton(w, canvas, kOpener, "Bank");
  made.opener = &opener->gameObject();
  opener->gameObject().AddComponent<engine::Animator>()->SetController(OpenerAnimation());

  DialogPanel dialog = BuildDialogPanel(w, canvas, "BankGUI", "Bank Panel", kBankWindow, "Bank");
  made.bank = dialog.overlay;
  OpensOverlay(opener, dialog.overlay);
  auto* bank = dialog.holder->AddComponent<BankGUI>();
  bank->panel = dialog.overlay;
  bank->con = dialog.window;
  bank->Panelbutton = opener;
  // Relies on the Animator added to the opener above, so that step has to come first.
  bank->btnAnimator = opener->gameObject().GetComponent<engine::Animator>();
  // The callbacks capture handles instead of raw pointers, so they can test that the object still
  // exists before using it.
  Handle<BankGUI> draws(bank);
  dialog.overlay->AddComponent<OnShown>()->shown = [draws] {
    if (draws && BankManager::Instance) draws->init();  // the panel draws itself when it opens
  };

  GameObject* window = dialog.window;
  Icon(w, window, {120, 130, 120, 120}, art::kCoin);
  bank->coinTxt = Bold(w, window, {260, 130, 620, 120}, 72, kGold);
  bank->capasityTxt = Bold(w, window, {120, 260, 760, 110}, 36, kPaper);
  bank->button = MenuButton(w, window, {120, 390, 360, 90}, "Collect");
  bank->adButton = MenuButton(w, window, {520, 390, 360, 90}, "Collect +10% (video)");
  BuildSwitch(w, window, *bank);

  // With the window 1000 wide, the button runs from x 740 to 960 and leaves 40 units to the right
  // edge.
  Button* back = MenuButton(w, window, {kBankWindow.x - 260, 20, 220, 90}, "Back");
  Handle<GameObject> closes(dialog.overlay);
  back->onClick.AddListener([closes] {
    if (closes) closes->SetActive(false);
  });
  return made;
}

}  // namespace scenes
