/*
 * Rebuilds the rows from the bound list on each refresh and passes their button presses on to the
 * panel's handlers.
 */
#include "social/FriendsPanel.h"

void FriendsPanel::Refresh() {
  DestroyRows(m_FriendEntries);
  int index = 0;
  for (const FriendsEntryData& entry : *m_FriendsEntryDatas) {
    FriendRow* row = MakeRow<FriendRow>(m_FriendRowTemplate, index++, "the friends list");
    if (!row) return;
    row->Show(entry);
    engine::Handle<engine::GameObject> shown(&row->gameObject());
    // Copied for the listeners, which outlive this loop and must not depend on `entry`.
    std::string id = entry.Id;
    if (row->removeFriendButton)
      row->removeFriendButton->onClick.AddListener([this, id, shown] {
        onRemove_.Invoke(id);
        // The handle is checked because a handler may have destroyed the row, for instance by
        // refreshing the list.
        if (shown) shown->SetActive(false);
      });
    if (row->blockFriendButton)
      row->blockFriendButton->onClick.AddListener([this, id, shown] {
        onBlock_.Invoke(id);
        if (shown) shown->SetActive(false);
      });
    if (row->challageFriendButton) row->challageFriendButton->onClick.AddListener([this, id] { onChallange_.Invoke(id); });
    m_FriendEntries.emplace_back(row);
  }
}
