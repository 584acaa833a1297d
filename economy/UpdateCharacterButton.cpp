/*
 * Draws a unit's upgrade card from its saved level and sells the next one. Drawing and buying both
 * take the price from UpgradeStats, so the card charges what its formula shows for the stored
 * level. Enabling draws at once if the store exists, while a routine waits for the store,
 * subscribes to its wave changes and draws again.
 */
#include "economy/UpdateCharacterButton.h"

#include "core/AudioManager.h"
#include "core/SaveSerial.h"
#include "economy/UpgradeStats.h"

void UpdateCharacterButton::CheckUnlock() {
  isUnlock = SaveSerial::Instance && SaveSerial::Instance->GetCharacterUnlock(characterType);
  if (engine::ui::Text* t = unlockTxt.get()) t->gameObject().SetActive(!isUnlock);
  if (engine::GameObject* o = updateObject.get()) o->SetActive(isUnlock);
}

void UpdateCharacterButton::init() {
  SaveSerial* store = SaveSerial::Instance;
  if (!store) return;
  CheckUnlock();
  UpgradeStats::At(SaveSerial::GetCharacterData(characterType), store->GetCharacterLevel(characterType))
      .Show(health.get(), addHealth.get(), damage.get(), addDamage.get(), cost.get());
}

void UpdateCharacterButton::init(engine::Object* /*sender*/) { init(); }

void UpdateCharacterButton::buy() {
  SaveSerial* store = SaveSerial::Instance;
  if (!isUnlock || !store) return;
  if (!UpgradeStats::PayNextLevel(SaveSerial::GetCharacterData(characterType), store->GetCharacterLevel(characterType), "Unit upgrade"))
    return;
  store->AddCharacterLevel(characterType);
  if (AudioManager::instance) AudioManager::instance->play("upgrade");
  init();
}

void UpdateCharacterButton::OnEnable() {
  waiting_ = StartCoroutine(FollowStore());
  init();
}

// Ends a wait that is still pending, so it can't resume and subscribe after whileEnabled() has
// closed.
void UpdateCharacterButton::OnDisable() { StopCoroutine(waiting_); }

engine::Routine UpdateCharacterButton::FollowStore() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileEnabled().Add(store.ChangedWaveNumber, [this](engine::Object* sender) { init(sender); });
  init();
}
