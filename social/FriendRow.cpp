/*
 * Fills a row's widgets from one entry, skipping unset ones; availability 1 reads colour index 0,
 * green.
 */
#include "social/FriendRow.h"

#include "social/ActivityText.h"
#include "social/ColorUtils.h"

void FriendRow::Show(const FriendsEntryData& entry) {
  if (m_NameText) m_NameText->text = entry.Name;
  if (m_ActivityText) m_ActivityText->text = ActivityText::Shown(entry.Activity);
  if (m_PresenceColorImage)
    m_PresenceColorImage->color = ColorUtils::GetPresenceColor(static_cast<int>(entry.availability) - 1);
}
