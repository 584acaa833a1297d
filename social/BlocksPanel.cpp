/*
 * Rebuilds the blocked players' rows from the bound list, which is held by pointer and must
 * outlive its use here.
 */
#include "social/BlocksPanel.h"

void BlocksPanel::Refresh() {
  DestroyRows(m_BlockEntries);
  int index = 0;
  for (const PlayerProfile& profile : *m_PlayerProfiles) {
    BlockRow* row = MakeRow<BlockRow>(m_BlockRowTemplate, index++, "the blocks list");
    if (!row) return;
    if (row->m_NameText) row->m_NameText->text = profile.Name;
    engine::Handle<engine::GameObject> shown(&row->gameObject());
    // The click handler keeps its own copy of the id, independent of later changes to the list.
    std::string id = profile.Id;
    if (row->unblockButton)
      row->unblockButton->onClick.AddListener([this, id, shown] {
        if (shown) shown->SetActive(false);
        onUnblock_.Invoke(id);
      });
    m_BlockEntries.emplace_back(row);
  }
}
