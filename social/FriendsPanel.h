#pragma once
// The friends tab: one row per friend, with presence.
#include <vector>

#include "engine/Template.h"
#include "social/FriendRow.h"
#include "social/ListPanel.h"

/// Draws the bound friends list; its rows raise onRemove, onBlock and onChallange with the friend's id.
class FriendsPanel : public ListPanel, public IFriendsListView {
 public:
  engine::ObjectTemplate m_FriendRowTemplate;           // builds a row with a FriendRow
  std::vector<engine::Handle<FriendRow>> m_FriendEntries;  // the rows of the last refresh

  PlayerHandlers& onRemove() override { return onRemove_; }
  PlayerHandlers& onBlock() override { return onBlock_; }
  PlayerHandlers& onChallange() override { return onChallange_; }
  void BindList(const std::vector<FriendsEntryData>& list) override { m_FriendsEntryDatas = &list; }
  void Refresh() override;

 private:
  const std::vector<FriendsEntryData>* m_FriendsEntryDatas = &kNone;  // the bound list
  static inline const std::vector<FriendsEntryData> kNone{};
  PlayerHandlers onRemove_, onBlock_, onChallange_;
};
