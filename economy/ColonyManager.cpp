/*
 * Works out colony yields and upgrade prices and runs the panel that sells upgrades. ActivePanel
 * remembers the point and draws it; UpgradeColony acts on that point, pays through the wallet,
 * raises the level in the store and calls ActivePanel again to show the new state.
 */
#include "economy/ColonyManager.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/SaveSerial.h"
#include "economy/CoinManager.h"
#include "engine/SceneInstance.h"

namespace {

constexpr const char* kMax = "MAX";  // shown as written, in every language

void Write(engine::Handle<engine::ui::Text>& label, const std::string& text) {
  if (engine::ui::Text* t = label.get()) t->text = text;
}

}  // namespace

int ColonyManager::GetMine(int p) {
  SaveSerial* store = SaveSerial::Instance;
  return store ? GetMine(p, store->GetPointLevel(p)) : 0;
}

int ColonyManager::GetMine(int p, int c) {
  if (p <= 11) return c < 0 ? 0 : std::min(c, kMaxLevel);
  // Integer division gives points in pairs the same bonus: points 20 and 21 at level 3 both yield
  // 3 + 10 - 5 = 8. The bonus starts at 1 for point 12.
  return c <= 0 ? 0 : std::min(c, kMaxLevel) + p / 2 - 5;
}

int ColonyManager::Price(int p, int c) const {
  // With the default costs, point 4 at level 2 costs 2 x 100 + 4 x 50 x 2 = 600.
  float base = std::sqrt(static_cast<float>(p)) * static_cast<float>(initCost);
  return static_cast<int>(base) + p * addCost * c;
}

void ColonyManager::Show(engine::Handle<engine::ui::Image>& image, int colonyLevel) {
  engine::ui::Image* img = image.get();
  // Level 0 becomes a huge unsigned index, so the one size check below rejects it as well as
  // levels beyond the list; the image then keeps its sprite.
  std::size_t i = static_cast<std::size_t>(colonyLevel - 1);
  if (img && i < sprites.size()) img->sprite = sprites[i];
}

void ColonyManager::ActivePanel(int p, int c) {
  level = p;
  if (panel) panel->SetActive(true);
  cost = Price(p, c);
  int s = std::clamp(c, 1, kMaxLevel);
  if (engine::ui::Button* b = button.get()) b->interactable = s != kMaxLevel;
  Write(curLevelTxt, std::to_string(s));
  Write(curCoinMineTxt, std::to_string(GetMine(p, s)));
  Show(curColanyImage, s);
  if (s == kMaxLevel) {
    Write(CostTxt, kMax);
    Write(nextLevelTxt, kMax);
    Write(nextCoinMineTxt, kMax);
    Show(NextColanyImage, s);
    return;
  }
  Write(CostTxt, std::to_string(cost));
  Write(nextLevelTxt, std::to_string(s + 1));
  Write(nextCoinMineTxt, std::to_string(GetMine(p, s + 1)));
  Show(NextColanyImage, s + 1);
}

void ColonyManager::UpgradeColony() {
  SaveSerial* store = SaveSerial::Instance;
  if (!store || !CoinManager::Instance) return;
  // A city not taken is won in battle, not bought; a full colony has nothing more to buy.
  if (level <= 0 || level >= store->GetPointCount()) return;
  // The level is read from the store again, so the check and the price rest on the stored value
  // and not on what the panel last drew.
  int stored = store->GetPointLevel(level);
  if (stored < 1 || stored >= kMaxLevel) return;
  cost = Price(level, stored);
  // Payment comes before the upgrade, so a refusal leaves the colony's level untouched.
  if (!CoinManager::Instance->RemoveCoinandSave(cost)) return;
  store->AddPointLevel(level);
  if (AudioManager::instance) AudioManager::instance->play("upgrade");
  ActivePanel(level, store->GetPointLevel(level));
}

void ColonyManager::Awake() { engine::PublishInstance(Instance, this); }

void ColonyManager::Start() {
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { UpgradeColony(); });
}
