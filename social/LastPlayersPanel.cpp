/*
 * Rebuilds the rows from the bound slots; `index` advances only on filled ones, so A, empty, B
 * land at steps 0 and 1 without a gap.
 */
#include "social/LastPlayersPanel.h"

void LastPlayersPanel::Refresh() {
  DestroyRows(m_FriendEntries);
  int index = 0;
  for (const std::optional<std::string>& slot : *m_FriendsEntryDatas) {
    if (!slot) continue;
    LastPlayerRow* row = MakeRow<LastPlayerRow>(m_FriendRowTemplate, index++, "the recent opponents list");
    if (!row) return;
    std::string id = *slot;
    row->Init(id);
    if (row->AddFriendButton) row->AddFriendButton->onClick.AddListener([this, id] { onAddFriend_.Invoke(id); });
    m_FriendEntries.emplace_back(row);
  }
}
