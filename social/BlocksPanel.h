#pragma once
// The blocks tab: one row per blocked player.
#include <vector>

#include "engine/Template.h"
#include "social/BlockRow.h"
#include "social/ListPanel.h"

/// Draws the bound blocked players; a row's unblock button hides the row, then raises onUnblock.
class BlocksPanel : public ListPanel, public IBlockedListView {
 public:
  engine::ObjectTemplate m_BlockRowTemplate;            // builds a row with a BlockRow
  std::vector<engine::Handle<BlockRow>> m_BlockEntries;  // the rows of the last refresh

  PlayerHandlers& onUnblock() override { return onUnblock_; }
  void BindList(const std::vector<PlayerProfile>& list) override { m_PlayerProfiles = &list; }
  void Refresh() override;

 private:
  const std::vector<PlayerProfile>* m_PlayerProfiles = &kNone;  // the bound list
  static inline const std::vector<PlayerProfile> kNone{};
  PlayerHandlers onUnblock_;
};
