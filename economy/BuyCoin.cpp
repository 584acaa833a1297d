/*
 * Turns a press on one pack into either a request for the rewarded video or an exchange of gems
 * for coins. Start sets the price before it connects the button, so Buy charges the cost that
 * SetPrice stored. Coins are added only after the wallet has taken the gems.
 */
#include "economy/BuyCoin.h"

#include <array>
#include <string>

#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneLocal.h"

namespace {

// By pack: the coins paid and the gems asked (the video pack asks none).
constexpr std::array<int, 4> kCoins{0, 1000, 11000, 110000};
constexpr std::array<int, 4> kGems{0, 5, 50, 500};

// The enumerator's value is the index into both tables, so their order must follow btnType: gem2
// is 2, which gives 11000 coins for 50 gems.
std::size_t Index(BuyCoin::btnType type) { return static_cast<std::size_t>(type); }

}  // namespace

BuyCoin::Links::Links()
    : showRewarded(engine::UnsetLink<void(engine::ui::Button*)>("BuyCoin::links().showRewarded (the rewarded video \"coin500\")")) {}

BuyCoin::Links& BuyCoin::links() { return engine::SceneLocal<Links>(); }

void BuyCoin::SetPrice() {
  if (BtnType == btnType::ads) return;
  cost = kGems[Index(BtnType)];
  if (engine::ui::Text* t = priceText.get()) t->text = std::to_string(cost);
}

int BuyCoin::GetCoinAmount() const { return kCoins[Index(BtnType)]; }

void BuyCoin::Buy() {
  if (BtnType == btnType::ads) {
    links().showRewarded(button.get());
    return;
  }
  CoinManager* wallet = CoinManager::Instance;
  if (!wallet) {
    engine::Debug::LogError("Coin pack: no wallet in this scene exchanges the gems");
    return;
  }
  if (!wallet->RemoveGemandSave(cost)) return;
  wallet->AddCoinandSave(GetCoinAmount());
}

void BuyCoin::Start() {
  SetPrice();
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { Buy(); });
}
