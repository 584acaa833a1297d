/*
 * Turns experience gains into levels and skill points, with the progress store as the source of
 * truth. AddExp reloads the fields, applies the gain, writes back and redraws through init.
 * Subscribe waits for the store, then has init run on its changes for as long as the component is
 * enabled.
 */
#include "economy/LevelManager.h"

#include <spdlog/fmt/fmt.h>

#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "economy/SkillManager.h"
#include "engine/SceneInstance.h"

// Level 1 needs 10, level 2 needs 50 and level 3 needs 110.
float LevelManager::Need(int L) { return static_cast<float>(10 * (L * L + L) - 10); }

// The division drops the remainder, so levels 1 to 4 pay 2 points and levels 5 to 9 pay 4.
int LevelManager::PointsFor(int L) { return 2 * (L / 5 + 1); }

void LevelManager::Reload() {
  Exp = SaveSerial::Instance->GetExp();
  level = SaveSerial::Instance->GetLevel();
  setCurExp();
}

void LevelManager::AddExp(float amount) {
  SaveSerial* store = SaveSerial::Instance;
  if (!store) return;
  // Start from the stored progress: a gain before the first draw must not meet a threshold of 0.
  Reload();
  Exp += amount;
  if (Exp >= curExp) {
    // With 8 stored at level 1, a gain of 5 makes 13 and leaves 3.
    Exp -= curExp;
    store->AddLevel();
    int points = PointsFor(level);
    if (SkillManager::Instance) {
      SkillManager::Instance->AddXp(points);
    } else {
      store->AddXp(points);
      // SkillManager::AddXp saves by itself, so only this branch has to.
      store->SaveGame();
    }
  }
  // Must come before init(), which reloads Exp from the store and would drop the gain.
  store->SetExp(Exp);
  init();
}

void LevelManager::setCurExp() { curExp = Need(level); }

void LevelManager::init() {
  if (!SaveSerial::Instance) return;
  Reload();
  if (engine::ui::Slider* s = slider.get()) {
    s->SetMaxValue(curExp);
    s->SetValueWithoutNotify(Exp);
  }
  if (engine::ui::Text* t = levelTxt.get()) {
    std::string caption = LanguageManager::Instance ? LanguageManager::Instance->getText("LEVEL") : "LEVEL";
    t->text = fmt::format("{0} {1}", caption, level);
  }
}

void LevelManager::Awake() { engine::PublishInstance(Instance, this); }

void LevelManager::OnEnable() { waiting_ = StartCoroutine(Subscribe()); }

void LevelManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine LevelManager::Subscribe() {
  SaveSerial& store = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileEnabled().Add(store.ChangedCoinGem, [this](engine::Object*) { init(); });
  if (LanguageManager* l = LanguageManager::Instance)
    whileEnabled().Add(l->ChangedLocalization, [this](engine::Object*) { init(); });
  init();
}
