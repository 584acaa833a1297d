/*
 * Labels a streak day and shows its mark once the missions have loaded. Language changes before
 * that are skipped, as the first WriteLabel picks up the current language anyway.
 */
#include "rewards/DailyEventDatButton.h"

#include <string>

#include "core/LanguageManager.h"

void DailyEventDatButton::Start() {
  if (LanguageManager* language = LanguageManager::Instance)
    whileAlive().Add(language->ChangedLocalization, [this](engine::Object* sender) { TxtUpdate(sender); });
  StartCoroutine(WaitThenDraw());
}

engine::Routine DailyEventDatButton::WaitThenDraw() {
  co_await engine::WaitUntilHolds{[] { return DailyEventManager::Instance && DailyEventManager::Instance->GetIsLoad(); }};
  loaded_ = true;
  WriteLabel();
  // Evaluated once, after loading: with currentday at value 2, markers 0, 1 and 2 show their mark.
  if (collectImage) collectImage->SetActive(DailyEventManager::Instance->currentday >= dayType);
}

void DailyEventDatButton::TxtUpdate(engine::Object*) {
  if (loaded_) WriteLabel();
}

void DailyEventDatButton::WriteLabel() {
  if (!text) return;
  std::string day = LanguageManager::Instance ? LanguageManager::Instance->getText("Day") : "Day";
  text->text = day + " " + std::to_string(static_cast<int>(dayType) + 1);
}
