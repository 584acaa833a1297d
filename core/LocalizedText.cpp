/*
 * Ties a label to the language manager while enabled: a routine waits for the manager, subscribes
 * and draws, and disabling stops that wait.
 */
#include "core/LocalizedText.h"

#include "core/LanguageManager.h"

void LocalizedText::OnEnable() {
  if (!text) text = GetComponent<engine::ui::Text>();
  // Captured before Draw overwrites the label; later enables find the key set.
  if (key.empty() && text) key = text->text;
  waiting_ = StartCoroutine(Subscribe());
}

void LocalizedText::OnDisable() { StopCoroutine(waiting_); }

void LocalizedText::SetKey(std::string english) {
  key = std::move(english);
  Draw();
}

engine::Routine LocalizedText::Subscribe() {
  LanguageManager& manager = co_await engine::WaitForInstance(LanguageManager::Instance);
  whileEnabled().Add(manager.ChangedLocalization, [this](engine::Object*) { Draw(); });
  Draw();
}

void LocalizedText::Draw() {
  engine::ui::Text* label = text.get();
  if (!label) return;
  label->text = LanguageManager::Instance ? LanguageManager::Instance->getText(key) : key;
}
