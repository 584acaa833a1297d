/*
 * Checks that the scene set all seven panels before touching one, then initialises the popup and
 * the tab bar and links them.
 */
#include "social/RelationshipsView.h"

#include <stdexcept>

void RelationshipsView::Init() {
  if (!m_AddFriendPanel || !m_NavBarPanel || !m_FriendsPanel || !m_RequestsPanel || !m_BlocksPanel ||
      !m_LastPlayersPanel || !m_LocalPlayerPanel)
    throw std::runtime_error("the friends screen " + gameObject().name() + " lacks one of its panels");
  m_AddFriendPanel->Init();
  m_NavBarPanel->Init({m_FriendsPanel.get(), m_LastPlayersPanel.get(), m_RequestsPanel.get(), m_BlocksPanel.get()});
  // The listener holds a handle and tests it at each click, so a vanished popup is skipped.
  engine::Handle<AddFriendPanel> popup = m_AddFriendPanel;
  m_NavBarPanel->onShowAddFriend().AddListener([popup] {
    if (popup) popup->Show();
  });
}
