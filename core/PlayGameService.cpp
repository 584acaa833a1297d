#include "core/PlayGameService.h"

#include "platform/Preferences.h"

void PlayGameService::Start() {
  isAutoSave = platform::Prefs().GetInt(kAutoSaveKey, 1) == 1;
  Instance = this;
}

void PlayGameService::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PlayGameService::SetisAutoSave(bool b) {
  platform::Prefs().SetInt(kAutoSaveKey, b ? 1 : 0);
  isAutoSave = b;
}
