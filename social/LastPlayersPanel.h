#pragma once
// The recent-opponents tab: one row per stored opponent, most recent first.
#include <vector>

#include "engine/Template.h"
#include "social/LastPlayerRow.h"
#include "social/ListPanel.h"

/// Draws a row for every filled slot of the bound ids; a row's add-friend button raises onAddFriend.
class LastPlayersPanel : public ListPanel, public ILastListView {
 public:
  engine::ObjectTemplate m_FriendRowTemplate;           // builds a row with a LastPlayerRow
  std::vector<engine::Handle<LastPlayerRow>> m_FriendEntries;  // the rows of the last refresh

  PlayerHandlers& onAddFriend() override { return onAddFriend_; }
  PlayerHandlers& onBlock() override { return onBlock_; }
  void BindList(const LastPlayerIds& ids) override { m_FriendsEntryDatas = &ids; }
  void Refresh() override;

 private:
  const LastPlayerIds* m_FriendsEntryDatas = &kNone;  // the bound ids
  static inline const LastPlayerIds kNone = LastPlayerIds(5);
  PlayerHandlers onAddFriend_, onBlock_;
};
