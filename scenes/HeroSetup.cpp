/*
 * Sets up the heroes' bodies and the shop page that sells them. BuildHeroes fills the HeroManager
 * and connects it by function links: SpawnManager reaches it to dress a unit, and it reaches
 * CoinManager to pay in gems. HeroShopPage builds one card per hero, each with a BuyWithGemButton
 * that is given its hero and the widgets it works with.
 */
#include "scenes/HeroSetup.h"

#include <string>

#include "art/Art.h"
#include "battle/SpawnManager.h"
#include "economy/BuyWithGemButton.h"
#include "economy/CoinManager.h"
#include "engine/UI.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "scenes/LookSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using Hero = HeroManager::HeroTypes;

// A hero's value is used as an index into kHeroNames and art::kHeroes, so the enum and both lists
// must keep one order.
constexpr Hero kShopHeroes[] = {Hero::WhiteGhost, Hero::BlueGhost, Hero::WhiteReaper, Hero::BlueReaper};
/// The heroes' names as the shop shows them, in the order of the heroes.
constexpr const char* kHeroNames[] = {"White Ghost", "Blue Ghost", "White Reaper", "Blue Reaper"};

}  // namespace

HeroData HeroBody(HeroManager::HeroTypes hero) {
  const std::string name(art::kHeroes[static_cast<std::size_t>(hero)]);
  // The hero's name in art::kHeroes gives both the body's name and the folder of its strips, so
  // renaming an entry there moves both.
  return SwappedBody(name + "Body", "hero/" + name + "/", engine::Color::White(), kHeroScale);
}

HeroManager* BuildHeroes(engine::World& world) {
  auto* heroes = world.CreateObject("HeroManager")->AddComponent<HeroManager>();
  heroes->WhiteGhost = HeroBody(Hero::WhiteGhost);
  heroes->BlueGhost = HeroBody(Hero::BlueGhost);
  heroes->WhiteReaper = HeroBody(Hero::WhiteReaper);
  heroes->BlueReaper = HeroBody(Hero::BlueReaper);
  // The links look up Instance at each call instead of capturing `heroes`, so they hold no pointer
  // that could go stale. Without a HeroManager the unit is left as it is.
  SpawnManager::links().setHero = [](Hero hero, CustomizeCraracter& unit) {
    if (HeroManager::Instance) HeroManager::Instance->SetHero(hero, unit);
  };
  HeroManager::links().removeGem = [](int gems) {
    if (CoinManager::Instance) return CoinManager::Instance->RemoveGemandSave(gems);
    // Answering false tells the caller that no gems were taken.
    engine::Debug::LogError("Heroes: no wallet in this scene takes the gems");
    return false;
  };
  return heroes;
}

engine::GameObject* HeroShopPage(engine::World& w, engine::GameObject* content) {
  using namespace engine::ui;
  engine::GameObject* page = CreateWidget(w, "Heroes", content);
  RectOf(*page)->Stretch();
  for (Hero hero : kShopHeroes) {
    const auto i = static_cast<std::size_t>(hero);
    // Cards are 220 wide and start 250 apart, leaving gaps of 30: index 2 stands at 40 + 500 =
    // 540.
    const float x = 40.0f + 250.0f * static_cast<float>(i);
    engine::GameObject* card = &Box(w, page, {x, 30, 220, 260}, art::kField)->gameObject();
    Label(w, card, {10, 6, 200, 36}, kHeroNames[i], 28);
    Icon(w, card, {45, 42, 130, 110}, art::HeroSheet(art::kHeroes[i], art::Pose::Idle).c_str());
    auto* offer = card->AddComponent<BuyWithGemButton>();
    offer->itemtype = hero;
    offer->unlockText = Label(w, card, {10, 154, 200, 46}, "", 22);
    Text* price = Number(w, card, {100, 158, 100, 38}, 30);
    price->color = kInk;
    // A child of the price, so it moves and hides with it; it ends 8 to the left of the number
    // (-44 + 36).
    Icon(w, &price->gameObject(), {-44, 0, 36, 36}, art::kGem);
    offer->priceText = price;
    offer->button = MenuButton(w, card, {25, 202, 170, 52}, "Buy");
  }
  return page;
}

}  // namespace scenes
