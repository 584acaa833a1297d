#pragma once
// On/off switches and the groups that keep one of them on.
#include <vector>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class ToggleGroup;

/// An on/off switch. A click flips it (within its group's rules). `graphic` (the check mark) is
/// enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Handle<Graphic> graphic;        // the check mark, shown while on
  Listeners<bool> onValueChanged;  // the new state, after each change made by a click or SetIsOn

  bool isOn() const { return isOn_; }
  /// Sets the state; listeners hear it when it changed. In a group that does not allow all off,
  /// switching the group's only active toggle off is refused.
  void SetIsOn(bool on) { Set(on, true); }
  /// Sets the state without telling the listeners (the group's others still switch off).
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  /// The group (nullptr: none). Joining a group while on switches the group's others off.
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;            // the state
  Handle<ToggleGroup> group_;    // the group, if any
};

/// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;  // true: the active toggle may be switched off, leaving none on

  /// True when one of the group's live toggles is on.
  bool AnyTogglesOn() const;
  /// The toggles that are on (at most one).
  std::vector<Toggle*> ActiveToggles() const;
  /// Every live toggle of the group, in joining order.
  std::vector<Toggle*> toggles() const;
  /// Switches every toggle off (listeners hear it), even when allowSwitchOff is false.
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* on, bool notify);
  std::vector<Handle<Toggle>> toggles_;  // joining order
};

}  // namespace engine::ui
