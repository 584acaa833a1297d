/*
 * Lays out one card per entry of kPacks from left to right on the coin page; PackCard gives each
 * card its own BuyCoin, sets the pack type on it first, then hands it the price line and button
 * drawn for it.
 */
#include "scenes/CoinShopSetup.h"

#include <string>

#include "art/Art.h"
#include "economy/BuyCoin.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/MenuPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;
using Pack = BuyCoin::btnType;

constexpr float kCardWidth = 260;
// Leaves 25 units between cards 260 wide: they start at 40, 325, 610 and 895.
constexpr float kCardStep = 285;
constexpr Pack kPacks[] = {Pack::ads, Pack::gem1, Pack::gem2, Pack::gem3};

void PackCard(engine::World& w, GameObject* page, Pack type, float x) {
  GameObject* card = &Box(w, page, {x, 30, kCardWidth, 260}, art::kField)->gameObject();
  card->SetName("Coin Pack");
  auto* pack = card->AddComponent<BuyCoin>();
  pack->BtnType = type;
  if (type == Pack::ads) {
    pack->priceText = Label(w, card, {0, 10, kCardWidth, 50}, "Video", 34);
    pack->priceText->fontStyle = FontStyle::Bold;
  } else {
    Icon(w, card, {50, 10, 50, 50}, art::kGem);
    pack->priceText = Label(w, card, {110, 10, 120, 50}, "", 36, TextAnchor::MiddleLeft);
    pack->priceText->fontStyle = FontStyle::Bold;
  }
  Icon(w, card, {90, 66, 80, 80}, art::kCoin);
  Text* coins = Label(w, card, {0, 148, kCardWidth, 50}, "", 38);
  coins->fontStyle = FontStyle::Bold;
  // The video's amount is a constant of BuyCoin and the gem packs' come from the component, whose
  // type is set by now.
  coins->text = std::to_string(type == Pack::ads ? BuyCoin::kVideoCoins : pack->GetCoinAmount());
  pack->button = MenuButton(w, card, {30, 200, 200, 54}, type == Pack::ads ? "Watch" : "Buy");
}

}  // namespace

void BuildCoinShop(engine::World& w, GameObject& shopPanel) {
  GameObject* page = EmptyShopPage(w, shopPanel, Selection::Types::coin);
  if (!page) return;
  float x = 40;
  for (Pack type : kPacks) {
    PackCard(w, page, type, x);
    x += kCardStep;
  }
}

}  // namespace scenes
