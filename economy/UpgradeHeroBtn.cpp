/*
 * Draws a hero's upgrade card from the saved hero level, which also decides ownership: above 0 the
 * upgrade controls show, otherwise the unlock button. Clicks are wired once in Start, while the
 * store subscription is renewed at each enable through a routine that waits for the store. A
 * purchase pays first, then raises the level and redraws.
 */
#include "economy/UpgradeHeroBtn.h"

#include "battle/UIManager.h"
#include "core/AudioManager.h"
#include "core/SaveSerial.h"
#include "core/Selection.h"
#include "economy/UpgradeStats.h"
#include "engine/Log.h"

void UpgradeHeroBtn::CheckUnlock() {
  // Without a store the level counts as 0, so the card falls back to its locked look.
  const int level = SaveSerial::Instance ? SaveSerial::Instance->GetHeroLevel(characterType) : 0;
  isUnlock = level > 0;
  if (engine::ui::Button* b = unlockbtn.get()) b->gameObject().SetActive(!isUnlock);
  if (engine::GameObject* o = updateObject.get()) o->SetActive(isUnlock);
}

void UpgradeHeroBtn::init() {
  SaveSerial* store = SaveSerial::Instance;
  if (!store) return;
  CheckUnlock();
  UpgradeStats::At(SaveSerial::GetHeroData(characterType), store->GetHeroLevel(characterType))
      .Show(health.get(), addHealth.get(), damage.get(), addDamage.get(), cost.get());
}

void UpgradeHeroBtn::init(engine::Object* /*sender*/) { init(); }

void UpgradeHeroBtn::buy() {
  SaveSerial* store = SaveSerial::Instance;
  if (!isUnlock || !store) return;
  if (!UpgradeStats::PayNextLevel(SaveSerial::GetHeroData(characterType), store->GetHeroLevel(characterType), "Hero upgrade"))
    return;
  store->AddHeroLevel(characterType);
  if (AudioManager::instance) AudioManager::instance->play("upgrade");
  init();
}

void UpgradeHeroBtn::OpenHeroShop() {
  if (UIManager::Instance) UIManager::Instance->ActivePanel(Selection::Types::heroes);
  else engine::Debug::LogError("Hero upgrade: no UIManager opens the shop's heroes tab");
}

void UpgradeHeroBtn::Start() {
  // Held by whileAlive(), these listeners outlast disabling; adding them in OnEnable instead would
  // stack a handler per showing, and one click would buy several times.
  if (engine::ui::Button* b = unlockbtn.get()) whileAlive().Add(b->onClick, [this] { OpenHeroShop(); });
  if (engine::ui::Button* b = updatebtn.get()) whileAlive().Add(b->onClick, [this] { buy(); });
}

void UpgradeHeroBtn::OnEnable() { waiting_ = StartCoroutine(FollowStore()); }

void UpgradeHeroBtn::OnDisable() { StopCoroutine(waiting_); }

engine::Routine UpgradeHeroBtn::FollowStore() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileEnabled().Add(store.ChangedHeroLevel, [this](engine::Object* sender) { init(sender); });
  init();
}
