/*
 * Puts the six timed abilities into the battle screen and the shop. BuildAbilities creates the
 * manager, sets the links by which newcomers get running effects and charges get paid for, then
 * fills the drawer; BuildAbilityShop fills the shop page with cards. Both walk
 * AbilityManager::kAll, and each button or card gets a component that holds its ability type and
 * the widgets it works with.
 */
#include "scenes/AbilitySetup.h"

#include <array>

#include "art/AbilityIcons.h"
#include "art/Art.h"
#include "battle/AbilityBuyButton.h"
#include "battle/AbilityButton.h"
#include "battle/AbilityManager.h"
#include "battle/SpawnManager.h"
#include "core/Selection.h"
#include "core/SelectionBtn.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/BattleSetup.h"
#include "scenes/MenuPanels.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Rect;
using namespace engine::ui;
using Type = AbilityManager::AbilityType;

/// The name of each ability on its shop card, in the order of the abilities.
constexpr std::array<const char*, 6> kNames{"Heal",         "Fast Units",   "Fast Mana",
                                            "Slow Monsters", "Strong Units", "Weak Monsters"};

// With the 16-pixel gaps the six buttons end at 16 + 5 * 146 + 130 = 876 pixels.
constexpr float kButtonSize = 130;            // one row of six in the drawer
constexpr float kGap = 16;
constexpr engine::Color kTimeShade = engine::Color::Rgb(0, 0, 0, 150);

// Six cards starting at x = 10 end at 10 + 5 * 198 + 185 = 1185, inside the view, with 13 pixels
// between neighbours.
constexpr float kCardWidth = 185;             // the shop's cards, six across its 1200-pixel view
constexpr float kCardStep = 198;

// The enum's number selects the icon, so the order of the enumerators and that of the icons must
// agree.
std::string Picture(Type type) { return art::AbilityIcon(static_cast<int>(type)); }

// One button of the drawer at (`x`, `y`) in it.
AbilityButton* DrawerButton(engine::World& w, GameObject* drawer, Type type, float x, float y) {
  Button* pressed = MenuButton(w, drawer, {x, y, kButtonSize, kButtonSize}, "", false);
  pressed->interactable = true;
  GameObject* root = &pressed->gameObject();
  Icon(w, root, {18, 12, 94, 94}, Picture(type).c_str());
  Text* count = Number(w, root, {64, 88, 58, 40}, 34, TextAnchor::MiddleRight);
  count->color = kPaper;
  Image* shade = Box(w, root, {0, 0, kButtonSize, kButtonSize}, "", ImageType::Filled);
  shade->fillMethod = FillMethod::Vertical;
  shade->fillOrigin = 0;
  shade->color = kTimeShade;
  // The shade spans the whole button, so it is kept from taking touches itself.
  shade->raycastTarget = false;
  // Starts empty: a new button shows no shade.
  shade->SetFillAmount(0);

  auto* ability = root->AddComponent<AbilityButton>();
  ability->abilityType = type;
  ability->amountTxt = count;
  ability->button = pressed;
  ability->timeImage = shade;
  return ability;
}

// One card of the shop's ability tab.
void ShopCard(engine::World& w, GameObject* page, Type type, float x) {
  GameObject* card = &Box(w, page, {x, 14, kCardWidth, 292}, art::kField)->gameObject();
  // The enum's value indexes kNames unchecked, so a new ability needs its name added there, or
  // this reads past the end of the array.
  Label(w, card, {8, 8, kCardWidth - 16, 44}, kNames[static_cast<std::size_t>(type)], 28);
  Icon(w, card, {(kCardWidth - 88) / 2, 54, 88, 88}, Picture(type).c_str());
  Label(w, card, {8, 148, 110, 38}, "Owned", 26, TextAnchor::MiddleRight);
  Text* owned = Number(w, card, {126, 148, kCardWidth - 134, 38}, 30, TextAnchor::MiddleLeft);
  owned->color = kInk;
  Button* buy = MenuButton(w, card, {16, 192, kCardWidth - 32, 84}, "", true);
  Icon(w, &buy->gameObject(), {22, 17, 50, 50}, art::kGem);
  // Neither the price nor the owned count is written here; both texts are handed to the
  // AbilityBuyButton below.
  Text* price = Number(w, &buy->gameObject(), {80, 0, 70, 84}, 40, TextAnchor::MiddleLeft);

  auto* seller = card->AddComponent<AbilityBuyButton>();
  seller->itemtype = type;
  seller->priceText = price;
  seller->amountText = owned;
  seller->button = buy;
}

}  // namespace

AbilityManager* BuildAbilities(engine::World& w, GameObject* drawer) {
  auto* abilities = w.CreateObject("AbilityManager")->AddComponent<AbilityManager>();
  for (Type type : AbilityManager::kAll) abilities->abilityImges.push_back({type, Picture(type)});
  // A fighter that joins a side gets what runs now.
  SpawnManager::links().addAbility = [](CustomizeCraracter& ch, bool isPlayer) {
    // The manager is looked up at each call and not captured, so the link holds no pointer to a
    // manager that may be gone. With none, the newcomer joins without the effects.
    if (AbilityManager::Instance) AbilityManager::Instance->addAbility(ch, isPlayer);
    else engine::Debug::LogError("SpawnManager: no ability manager gives a newcomer the running abilities");
  };
  // Charges are paid for from the scene's wallet.
  AbilityManager::links().removeGemandSave = [](int gems) {
    // The wallet's own answer goes back to the caller; without a wallet the answer is false and no
    // gems are taken.
    if (CoinManager::Instance) return CoinManager::Instance->RemoveGemandSave(gems);
    engine::Debug::LogError("AbilityManager: no wallet in this scene pays for a charge");
    return false;
  };

  // The six buttons in the battle screen's drawer, in a row.
  if (!drawer) {
    // The links are already set at this point, so a missing drawer costs only the buttons and the
    // caller still gets the manager.
    engine::Debug::LogError("AbilityManager: the battle screen has no ability drawer for the buttons");
    return abilities;
  }
  int i = 0;
  for (Type type : AbilityManager::kAll) {
    // Each step is a button plus a gap: the buttons start at x = 16, 162, 308 and so on up to 746.
    DrawerButton(w, drawer, type, kGap + static_cast<float>(i) * (kButtonSize + kGap), kGap);
    ++i;
  }
  return abilities;
}

void BuildAbilityShop(engine::World& w, GameObject& shopPanel) {
  GameObject* page = EmptyShopPage(w, shopPanel, Selection::Types::ability);
  // Without a page for the ability tab no card is built.
  if (!page) return;
  float x = 10;
  for (Type type : AbilityManager::kAll) {
    ShopCard(w, page, type, x);
    x += kCardStep;
  }
}

}  // namespace scenes
