/*
 * Draws one hero's offer from the stored hero level and wave. init alone decides the state: Buy
 * hands the purchase to the hero manager and then calls init, so the result is read back from the
 * store and not assumed. Start connects the button at once, while the first drawing waits for the
 * store.
 */
#include "economy/BuyWithGemButton.h"

#include <string>

#include <spdlog/fmt/fmt.h>

#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"

namespace {

void Shown(const engine::Handle<engine::ui::Text>& label, bool shown) {
  if (engine::ui::Text* t = label.get()) t->gameObject().SetActive(shown);
}

/// "Unlock at wave level {0}" in the chosen language (the English pattern when a translation is
/// not a usable one).
std::string UnlockAt(int wave) {
  const std::string key = "Unlock at wave level {0}";
  const std::string pattern = LanguageManager::Instance ? LanguageManager::Instance->getText(key) : key;
  // A translation with a malformed placeholder makes the formatter throw; the English key then
  // serves as the pattern, so wave 12 still reads "Unlock at wave level 12".
  try {
    return fmt::format(fmt::runtime(pattern), wave);
  } catch (const fmt::format_error&) {
    return fmt::format(fmt::runtime(key), wave);
  }
}

}  // namespace

void BuyWithGemButton::init() {
  SaveSerial* store = SaveSerial::Instance;
  if (!store) return;
  const int level = store->GetHeroLevel(itemtype);
  const int unlockWave = SaveSerial::GetHeroUnlockLevel(itemtype);
  // A hero level of 1 or more rules out the lock whatever the wave. With an unlock wave of 10, an
  // unowned hero is locked at wave 9 and for sale at wave 10.
  const bool locked = level <= 0 && store->GetWaveLevel() < unlockWave;
  const bool forSale = level <= 0 && !locked;
  Shown(unlockText, locked);
  if (locked)
    if (engine::ui::Text* t = unlockText.get()) t->text = UnlockAt(unlockWave);
  Shown(priceText, forSale);
  if (forSale)
    if (engine::ui::Text* t = priceText.get()) t->text = std::to_string(SaveSerial::GetHeroUnlockData(itemtype));
  if (engine::ui::Button* b = button.get()) b->interactable = forSale;
}

void BuyWithGemButton::Buy() {
  if (HeroManager::Instance)
    HeroManager::Instance->Buy(itemtype);
  else
    engine::Debug::LogError("Shop: no hero manager in this scene sells heroes");
  init();
}

void BuyWithGemButton::Start() {
  if (engine::ui::Button* b = button.get()) whileAlive().Add(b->onClick, [this] { Buy(); });
  StartCoroutine(DrawWhenStored());
}

engine::Routine BuyWithGemButton::DrawWhenStored() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileAlive().Add(store.ChangedWaveNumber, [this](engine::Object*) { init(); });
  // The lock text is in the chosen language and follows it.
  if (LanguageManager* languages = LanguageManager::Instance)
    whileAlive().Add(languages->ChangedLocalization, [this](engine::Object*) { init(); });
  // The events report later changes only, so the present state is drawn once here.
  init();
}
