#include "core/LocalizedText.h"

#include "core/LanguageManager.h"

void LocalizedText::OnEnable() {
  if (!text) text = GetComponent<engine::ui::Text>();
  if (key.empty() && text) key = text->text;
  waiting_ = StartCoroutine(Subscribe());
}

void LocalizedText::OnDisable() {
  StopCoroutine(waiting_);
  Unsubscribe();
}

void LocalizedText::OnDestroy() { Unsubscribe(); }

void LocalizedText::SetKey(std::string english) {
  key = std::move(english);
  Draw();
}

engine::Routine LocalizedText::Subscribe() {
  while (!LanguageManager::Instance) co_await engine::NextFrame{};
  manager_ = LanguageManager::Instance;
  subscription_ = manager_->ChangedLocalization.Subscribe([this](engine::Object*) { Draw(); });
  Draw();
}

void LocalizedText::Draw() {
  engine::ui::Text* label = text.get();
  if (!label) return;
  label->text = LanguageManager::Instance ? LanguageManager::Instance->getText(key) : key;
}

void LocalizedText::Unsubscribe() {
  if (LanguageManager* m = manager_.get()) m->ChangedLocalization.Unsubscribe(&subscription_);
  subscription_ = 0;
  manager_.reset();
}
