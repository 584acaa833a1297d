#pragma once
// The requests tab: one row per player who asked to be a friend.
#include <vector>

#include "engine/Template.h"
#include "social/ListPanel.h"
#include "social/RequestRow.h"

/// Draws the bound senders; a row's button hides the row, then raises onAccept, onDecline or onBlock.
class RequestsPanel : public ListPanel, public IRequestListView {
 public:
  engine::ObjectTemplate m_RequestRowTemplate;          // builds a row with a RequestRow
  std::vector<engine::Handle<RequestRow>> m_RequestEntries;  // the rows of the last refresh

  PlayerHandlers& onAccept() override { return onAccept_; }
  PlayerHandlers& onDecline() override { return onDecline_; }
  PlayerHandlers& onBlock() override { return onBlock_; }
  void BindList(const std::vector<PlayerProfile>& list) override { m_PlayerProfiles = &list; }
  void Refresh() override;

 private:
  const std::vector<PlayerProfile>* m_PlayerProfiles = &kNone;  // the bound list
  static inline const std::vector<PlayerProfile> kNone{};
  PlayerHandlers onAccept_, onDecline_, onBlock_;
};
