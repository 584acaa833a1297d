/*
 * Rebuilds the request rows from the bound list on each refresh and routes their button clicks to
 * the panel's handlers.
 */
#include "social/RequestsPanel.h"

void RequestsPanel::Refresh() {
  DestroyRows(m_RequestEntries);
  int index = 0;
  for (const PlayerProfile& profile : *m_PlayerProfiles) {
    RequestRow* row = MakeRow<RequestRow>(m_RequestRowTemplate, index++, "the requests list");
    if (!row) return;
    if (row->m_NameText) row->m_NameText->text = profile.Name;
    engine::Handle<engine::GameObject> shown(&row->gameObject());
    // The listeners keep their own copy, as the bound list may change before a click.
    std::string id = profile.Id;
    auto bind = [&](engine::Handle<engine::ui::Button>& button, PlayerHandlers& handlers) {
      if (!button) return;
      button->onClick.AddListener([&handlers, id, shown] {
        // Hidden first, so the row takes no second click while the handlers' work runs.
        if (shown) shown->SetActive(false);
        handlers.Invoke(id);
      });
    };
    bind(row->acceptButton, onAccept_);
    bind(row->declineButton, onDecline_);
    bind(row->blockButton, onBlock_);
    m_RequestEntries.emplace_back(row);
  }
}
