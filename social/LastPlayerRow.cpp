/*
 * Starts a profile lookup for the row and fills in the name once it arrives; until then, and after
 * a failure, the label keeps its text.
 */
#include "social/LastPlayerRow.h"

#include "engine/Log.h"
#include "social/SamplePlayerProfileService.h"

void LastPlayerRow::Init(const std::string& id) {
  m_SamplePlayerProfileService = std::make_unique<SamplePlayerProfileService>();
  lookup_ = ShowName(id);
}

engine::Task<> LastPlayerRow::ShowName(std::string id) {
  // Tells after the wait below whether the row still exists; it must be checked before a member is
  // used.
  engine::Handle<LastPlayerRow> self(this);
  try {
    engine::Task<std::optional<User>> lookup = m_SamplePlayerProfileService->GetUserAsync(id);
    std::optional<User> user = co_await lookup;
    if (!self) co_return;
    if (!user) {
      engine::Debug::LogError("Friends: the recent opponent {} has no profile", id);
      co_return;
    }
    if (m_NameText) m_NameText->text = user->getName();
  } catch (const std::exception& e) {
    if (self) engine::Debug::LogError("Friends: the profile of the recent opponent {} could not be read: {}", id, e.what());
  }
}
