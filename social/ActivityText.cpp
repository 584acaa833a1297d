/*
 * Translates just the friends-menu text, and returns it unchanged without a language manager.
 */
#include "social/ActivityText.h"

#include "core/LanguageManager.h"

std::string ActivityText::Shown(const std::string& status) {
  if (status != kInFriendsMenu || !LanguageManager::Instance) return status;
  return LanguageManager::Instance->getText(status);
}
