/*
 * Draws the bank's figures and passes the panel's clicks on to BankManager. Awake publishes the
 * panel and starts Connect, which waits for the bank, subscribes to the events that trigger
 * redraws and then draws once itself. The panel keeps no amounts of its own: each draw reads them
 * from the bank. Scene objects that are not set are skipped.
 */
#include "economy/BankGUI.h"

#include <spdlog/fmt/fmt.h>

#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "economy/BankManager.h"
#include "economy/CameraMovement.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"

namespace {

constexpr const char* kAvailable = "isAvailable";  // the animator's "something to collect"

std::string CapacityTitle() {
  // The key doubles as the title shown while there is no language manager.
  const std::string key = "BANK CAPACITY";
  return LanguageManager::Instance ? LanguageManager::Instance->getText(key) : key;
}

// Without a bank, the capacity and the content both count as 0, so the panel can still be drawn.
int Capacity() { return BankManager::Instance ? BankManager::Instance->GetBankCapasity() : 0; }

int Content() { return BankManager::Instance ? BankManager::Instance->GetBankMoney() : 0; }

}  // namespace

BankGUI::Links::Links()
    : showRewarded(engine::UnsetLink<void()>("BankGUI::links().showRewarded (the rewarded video \"Bank10\")")) {}

BankGUI::Links& BankGUI::links() { return engine::SceneLocal<Links>(); }

void BankGUI::ShowContent() {
  if (engine::ui::Text* t = coinTxt.get()) t->text = fmt::format("+{0}", Content());
  // The video has nothing to add to an empty bank: its button shows as off until there is.
  if (engine::ui::Button* b = adButton.get()) b->interactable = Content() > 0;
}

void BankGUI::SetAvailable(bool available) {
  if (engine::Animator* a = btnAnimator.get()) a->SetBool(kAvailable, available);
}

void BankGUI::init() {
  ShowContent();
  SetCon(true);
  if (!Panelbutton) return;
  SetAvailable(Content() > 0);
  if (engine::ui::Text* t = capasityTxt.get()) t->text = fmt::format("{0} \n{1}", CapacityTitle(), Capacity());
}

// Leaves the availability and the capacity as they are; the overload without arguments can refresh
// those too.
void BankGUI::init(engine::Object* /*sender*/) {
  SetCon(true);
  ShowContent();
}

void BankGUI::TxtUpdate(engine::Object* /*sender*/) {
  if (engine::ui::Text* t = capasityTxt.get()) t->text = fmt::format("{0} \n {1}", CapacityTitle(), Capacity());
}

void BankGUI::SetCon(bool isCon) {
  if (engine::GameObject* o = con.get()) o->SetActive(isCon);
  if (engine::GameObject* o = nocon.get()) o->SetActive(!isCon);
}

void BankGUI::Colect() {
  if (BankManager::Instance) BankManager::Instance->Collect();
  // The init below sets the availability only when Panelbutton is set, so it is cleared here for a
  // panel without one. Collect has already emptied the bank, so the redraw shows +0 and turns the
  // video button off.
  SetAvailable(false);
  init();
}

void BankGUI::ShowAd() {
  // Tested again at the click, because the button's state dates from the last draw.
  if (Content() > 0) links().showRewarded();
}

void BankGUI::AdCollect() {
  if (BankManager::Instance) BankManager::Instance->AdCollect();
  SetAvailable(false);
  // Nothing is redrawn here, as the panel closes; the next draw reads the emptied bank.
  if (engine::GameObject* o = panel.get()) o->SetActive(false);
  if (CameraMovement::Instance) CameraMovement::Instance->EnableDisableMove(false);
}

void BankGUI::ToggleValueChanged(engine::ui::Toggle& toggle) {
  if (BankManager::Instance) BankManager::Instance->SetBankNotificationSend(toggle.isOn() ? 1 : 0);
}

void BankGUI::setBankNotification() {
  if (engine::ui::Toggle* t = notificationToggle.get(); t && BankManager::Instance) {
    // Set without notifying, or ToggleValueChanged would write the value just read back to the
    // bank.
    t->SetIsOnWithoutNotify(BankManager::Instance->GetBankNotificationSend() == 1);
  }
}

void BankGUI::Awake() {
  engine::PublishInstance(Instance, this);
  StartCoroutine(Connect());
  if (engine::ui::Toggle* t = notificationToggle.get())
    whileAlive().Add(t->onValueChanged, [this, t](bool) { ToggleValueChanged(*t); });
}

void BankGUI::Start() {
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { Colect(); });
  if (engine::ui::Button* b = adButton.get()) whileAlive().Add(b->onClick, [this] { ShowAd(); });
}

engine::Routine BankGUI::Connect() {
  // The bank may be created after this panel, and its event can be subscribed to only once it
  // exists.
  BankManager& bank = co_await engine::WaitForInstance(BankManager::Instance);
  whileAlive().Add(bank.BankMoenyCal, [this](engine::Object* sender) { init(sender); });
  // One handler serves three events, since the capacity line depends on both the bank's level and
  // the language of its title.
  auto capacity = [this](engine::Object* sender) { TxtUpdate(sender); };
  SaveSerial* store = SaveSerial::Instance;
  if (store) whileAlive().Add(store->ChangedCoinGem, capacity);
  if (LanguageManager* l = LanguageManager::Instance) whileAlive().Add(l->ChangedLocalization, capacity);
  if (store) whileAlive().Add(store->ChangedBankLevel, capacity);
  setBankNotification();
  // Events raised before the subscriptions were missed, so the current state is drawn once by
  // hand.
  init();
}
