/*
 * Pairs each list with a tab button and keeps at most one list open. Init builds the pairs, hides
 * the lists and opens tab 0; from then on clicks reach ShowTab, which sets and resets
 * m_CurrentSelectedTab. Refresh passes on to the open list alone.
 */
#include "social/NavBarPanel.h"

#include <stdexcept>
#include <string>

void NavBarPanel::Init(const std::vector<IListView*>& lists) {
  if (m_NavBarButtons.size() < lists.size())
    throw std::invalid_argument("the friends tab bar has " + std::to_string(m_NavBarButtons.size()) +
                                " tab buttons for " + std::to_string(lists.size()) + " lists");
  m_NavBarTabs.clear();
  for (std::size_t i = 0; i < lists.size(); ++i) m_NavBarTabs.push_back({lists[i], m_NavBarButtons[i]});
  engine::Handle<NavBarPanel> self(this);
  for (std::size_t i = 0; i < m_NavBarTabs.size(); ++i) {
    NavBarTab& tab = m_NavBarTabs[i];
    if (tab.NavBarButton) {
      // Adds the button's own click listener, which selects, ahead of the ShowTab one below.
      tab.NavBarButton->Init();
      if (tab.NavBarButton->button)
        tab.NavBarButton->button->onClick.AddListener([self, i] {
          if (self) self->ShowTab(i);
        });
    }
    if (tab.ListView) tab.ListView->Hide();
  }
  if (!m_NavBarTabs.empty()) ShowTab(0);
  if (m_AddFriendButton)
    m_AddFriendButton->onClick.AddListener([self] {
      if (self) self->onShowAddFriend_.Invoke();
    });
}

void NavBarPanel::ShowTab(std::size_t index) {
  std::optional<std::size_t> open = m_CurrentSelectedTab;
  if (open) {
    NavBarTab& was = m_NavBarTabs[*open];
    if (was.ListView) was.ListView->Hide();
    if (was.NavBarButton) was.NavBarButton->Deselect();
    m_CurrentSelectedTab.reset();
  }
  // The old tab is closed by now: with tab 1 open, ShowTab(1) stops here with none open,
  // ShowTab(2) goes on to open 2, and an index past the end opens nothing.
  if (open == index || index >= m_NavBarTabs.size()) return;
  m_CurrentSelectedTab = index;
  NavBarTab& tab = m_NavBarTabs[index];
  if (tab.ListView) tab.ListView->Show();
  if (tab.NavBarButton) tab.NavBarButton->Select();
}

void NavBarPanel::Refresh() {
  if (m_CurrentSelectedTab && m_NavBarTabs[*m_CurrentSelectedTab].ListView)
    m_NavBarTabs[*m_CurrentSelectedTab].ListView->Refresh();
}
