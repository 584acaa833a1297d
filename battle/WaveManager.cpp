/*
 * Redraws the wave label and the pips from the stored wave level. Follow waits for the progress
 * store, draws once and then binds the battle's end and the language change to init(), which reads
 * the level afresh each time. Disabling the display stops a wait still in progress.
 */
#include "battle/WaveManager.h"

#include <spdlog/fmt/fmt.h>
#include <string>

#include "battle/GameManager.h"
#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"

void WaveManager::init() {
  if (!SaveSerial::Instance) return;
  waveNumber = SaveSerial::Instance->GetWaveLevel();
  // A non-negative remainder, so a level below 1 lights nothing rather than misreading.
  const int won = ((waveNumber - 1) % 10 + 10) % 10;
  // At wave 27 the remainder is 6, so pips 0 to 5 light and the rest go dark. An unset holder, or
  // one without a child, is passed over but keeps its place in the count.
  for (std::size_t i = 0; i < tenPoints.size(); ++i) {
    engine::GameObject* holder = tenPoints[i].get();
    if (engine::GameObject* pip = holder ? holder->GetChild(0) : nullptr) pip->SetActive(static_cast<int>(i) < won);
  }
  const std::string wave = LanguageManager::Instance ? LanguageManager::Instance->getText("WAVE") : "WAVE";
  if (engine::ui::Text* t = waveTxt.get()) t->text = fmt::format("{0} {1}", wave, waveNumber);
}

void WaveManager::Awake() { engine::PublishInstance(instance, this); }

void WaveManager::OnEnable() { waiting_ = StartCoroutine(Follow()); }

void WaveManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine WaveManager::Follow() {
  co_await engine::WaitForInstance(SaveSerial::Instance);
  init();
  if (GameManager::instance)
    whileEnabled().Add(GameManager::instance->BattleEnd, [this](engine::Object*, bool) { init(); });
  else
    engine::Debug::LogError("WaveManager: no battle controller tells it the end of a battle");
  if (LanguageManager::Instance)
    whileEnabled().Add(LanguageManager::Instance->ChangedLocalization, [this](engine::Object*) { init(); });
}
