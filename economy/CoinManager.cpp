/*
 * Books coins and gems in the progress store and redraws the currency bar from it. Both kinds of
 * spend share one template that checks the balance, books the negative price and saves, while
 * earnings go to the store directly. No balance is kept here, so init reads everything again.
 * Subscribe ties init to the store's events, and Update moves only the tick slider between
 * redraws.
 */
#include "economy/CoinManager.h"

#include <string>

#include <spdlog/fmt/fmt.h>

#include "core/SaveSerial.h"
#include "economy/BankManager.h"
#include "economy/NotEnough.h"
#include "engine/SceneInstance.h"

namespace {

// Pays `price` from the balance that `balance` reads through `add`, or opens the prompt for
// `missing` and changes nothing.
template <class Balance, class Add>
bool Spend(int price, NotEnough::type missing, Balance balance, Add add) {
  SaveSerial* store = SaveSerial::Instance;
  int owned = store ? balance(*store) : 0;
  // A balance equal to the price is enough: 500 coins pay for 500. Without a store even a price of
  // 0 is refused.
  if (!store || owned < price) {
    if (NotEnough::Instance) NotEnough::Instance->SetPanel(missing);
    return false;
  }
  // A spend goes through the same store method as an earning, with the sign turned: a price of 500
  // is booked as -500.
  add(*store, -price);
  store->SaveGame();
  return true;
}

}  // namespace

int CoinManager::GetCoin() const { return SaveSerial::Instance ? SaveSerial::Instance->GetCoin() : 0; }

int CoinManager::GetGem() const { return SaveSerial::Instance ? SaveSerial::Instance->GetGem() : 0; }

void CoinManager::AddCoin(int c) {
  if (!SaveSerial::Instance) return;
  SaveSerial::Instance->AddCoin(c);
  init();
}

void CoinManager::AddCoinandSave(int c) {
  if (!SaveSerial::Instance) return;
  SaveSerial::Instance->AddCoin(c);
  SaveSerial::Instance->SaveGame();
  init();
}

void CoinManager::AddGem(int c) {
  if (!SaveSerial::Instance) return;
  SaveSerial::Instance->AddGem(c);
  SaveSerial::Instance->SaveGame();
  init();
}

bool CoinManager::RemoveCoinandSave(int c) {
  bool paid = Spend(
      c, NotEnough::type::coin, [](SaveSerial& s) { return s.GetCoin(); },
      [](SaveSerial& s, int amount) { s.AddCoin(amount); });
  if (paid) init();
  return paid;
}

bool CoinManager::RemoveGemandSave(int c) {
  bool paid = Spend(
      c, NotEnough::type::gem, [](SaveSerial& s) { return s.GetGem(); },
      [](SaveSerial& s, int amount) { s.AddGem(amount); });
  if (paid) init();
  return paid;
}

void CoinManager::init() {
  if (engine::ui::Text* t = coinTxt.get()) t->text = std::to_string(GetCoin());
  if (engine::ui::Text* t = gemTxt.get()) t->text = std::to_string(GetGem());
  // Asks for the rate afresh, because the bank's coinpermin field holds only the last computed one
  // and this redraw may follow a colony or skill upgrade.
  const int perMinute = BankManager::Instance ? BankManager::Instance->GetCoinPerMin() : 0;
  // The range is set before Update writes the tick, so a count of 300 is placed against a maximum
  // of 600.
  if (engine::ui::Slider* s = slider.get()) s->SetMaxValue(BankManager::kTickSteps);
  Update();
  if (engine::ui::Text* t = coinperminTxt.get()) t->text = fmt::format("+{0}", perMinute);
}

void CoinManager::Update() {
  engine::ui::Slider* s = slider.get();
  if (s && BankManager::Instance) s->SetValueWithoutNotify(static_cast<float>(BankManager::Instance->getCoinSecond()));
}

void CoinManager::Awake() { engine::PublishInstance(Instance, this); }

// The handle is kept so that OnDisable can end a wait that is still pending; each enabling starts
// a new one.
void CoinManager::OnEnable() { waiting_ = StartCoroutine(Subscribe()); }

void CoinManager::OnDisable() { StopCoroutine(waiting_); }

void CoinManager::OnDestroy() {
  if (SaveSerial::Instance) SaveSerial::Instance->SaveGame();
}

engine::Routine CoinManager::Subscribe() {
  // The bar shows the bank's income and tick, so it draws once both the store and the bank exist.
  co_await engine::WaitUntilHolds{[] { return SaveSerial::Instance && BankManager::Instance; }};
  SaveSerial& store = *SaveSerial::Instance;
  auto redraw = [this](engine::Object*) { init(); };
  whileEnabled().Add(store.ChangedCoinGem, redraw);
  whileEnabled().Add(store.ChangedPointLevel, redraw);
  whileEnabled().Add(store.ChangedSkillLevel, redraw);
  // Changes made before the subscriptions above did not reach this bar, so it is drawn once now.
  init();
}
