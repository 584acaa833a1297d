#pragma once
// The tab bar of the friends screen: one tab per list, and the add-friend button.
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/UI.h"
#include "social/IRelationshipsView.h"
#include "social/NavBarTabButton.h"

/// Opens one list at a time; pressing the open tab again closes it.
class NavBarPanel : public engine::Component, public IRelationshipBarView {
 public:
  /// One list with its tab button.
  struct NavBarTab {
    IListView* ListView = nullptr;
    engine::Handle<NavBarTabButton> NavBarButton;
  };

  std::vector<engine::Handle<NavBarTabButton>> m_NavBarButtons;  // one per list, in tab order
  engine::Handle<engine::ui::Button> m_AddFriendButton;
  std::optional<std::size_t> m_CurrentSelectedTab;  // index into m_NavBarTabs of the open tab
  std::vector<NavBarTab> m_NavBarTabs;

  /// Makes a tab per list (throws std::invalid_argument with fewer buttons than lists), hides
  /// every list and opens the first.
  void Init(const std::vector<IListView*>& lists);
  /// Closes the open tab; opens `index` unless it was the open one.
  void ShowTab(std::size_t index);

  engine::Listeners<>& onShowAddFriend() override { return onShowAddFriend_; }
  void Refresh() override;

 private:
  engine::Listeners<> onShowAddFriend_;
};
