/*
 * Hands the manager its table name and first language right after creating it, while the scene is
 * being built.
 */
#include "scenes/LocaleSetup.h"

#include "core/LanguageManager.h"
#include "engine/World.h"

namespace scenes {

void BuildLocale(engine::World& world) {
  auto* language = world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
  language->LocalizedStringTable = kGameStringTable;
  language->initLocate = kInitialLocale;
}

}  // namespace scenes
