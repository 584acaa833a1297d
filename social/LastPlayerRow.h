#pragma once
// One row of the recent opponents.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"
#include "engine/UI.h"
#include "social/IPlayerProfileService.h"

/// A recent opponent's name, looked up in their profile, with an add-friend button. The
/// activity and presence colour stay as the template has them.
class LastPlayerRow : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> m_NameText;
  engine::Handle<engine::ui::Text> m_ActivityText;
  engine::Handle<engine::ui::Image> m_PresenceColorImage;
  engine::Handle<engine::ui::Button> AddFriendButton;
  std::unique_ptr<IPlayerProfileService> m_SamplePlayerProfileService;  // made at Init

  /// Looks `id` up in its own profile store and shows the profile's name when it comes (not
  /// when the row is gone by then); a missing profile or a failed lookup goes to the log.
  void Init(const std::string& id);

 private:
  engine::Task<> ShowName(std::string id);
  engine::Task<> lookup_;  // the lookup in flight
};
