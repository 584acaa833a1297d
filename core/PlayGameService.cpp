/*
 * Reads the auto-save switch before publishing the instance; a stored value other than 1 means
 * off.
 */
#include "core/PlayGameService.h"

#include "engine/SceneInstance.h"
#include "platform/Preferences.h"

void PlayGameService::Start() {
  isAutoSave = platform::Prefs().GetInt(kAutoSaveKey, 1) == 1;
  engine::PublishInstance(Instance, this);
}

void PlayGameService::SetisAutoSave(bool b) {
  platform::Prefs().SetInt(kAutoSaveKey, b ? 1 : 0);
  isAutoSave = b;
}
