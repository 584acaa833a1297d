#pragma once
// The root of the friends screen's panels.
#include "engine/Component.h"
#include "social/AddFriendPanel.h"
#include "social/BlocksPanel.h"
#include "social/FriendsPanel.h"
#include "social/IRelationshipsView.h"
#include "social/LastPlayersPanel.h"
#include "social/LocalPlayerPanel.h"
#include "social/NavBarPanel.h"
#include "social/RequestsPanel.h"

/// Holds the seven panels (set by the scene) and wires the popup and the tab bar.
class RelationshipsView : public engine::Component, public IRelationshipsView {
 public:
  engine::Handle<LocalPlayerPanel> m_LocalPlayerPanel;
  engine::Handle<AddFriendPanel> m_AddFriendPanel;
  engine::Handle<NavBarPanel> m_NavBarPanel;
  engine::Handle<FriendsPanel> m_FriendsPanel;
  engine::Handle<RequestsPanel> m_RequestsPanel;
  engine::Handle<BlocksPanel> m_BlocksPanel;
  engine::Handle<LastPlayersPanel> m_LastPlayersPanel;

  ILocalPlayerView* LocalPlayerView() override { return m_LocalPlayerPanel.get(); }
  IRelationshipBarView* RelationshipBarView() override { return m_NavBarPanel.get(); }
  IAddFriendView* AddFriendView() override { return m_AddFriendPanel.get(); }
  IFriendsListView* FriendsListView() override { return m_FriendsPanel.get(); }
  IRequestListView* RequestListView() override { return m_RequestsPanel.get(); }
  IBlockedListView* BlockListView() override { return m_BlocksPanel.get(); }
  ILastListView* LastListView() override { return m_LastPlayersPanel.get(); }
  /// Initialises the popup, then the tab bar with the tabs friends, recent opponents, requests
  /// and blocks; the tab bar's add-friend button shows the popup. Throws std::runtime_error
  /// when the scene left a panel out.
  void Init() override;
};
