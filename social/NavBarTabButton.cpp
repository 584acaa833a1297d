/*
 * Turns clicks into the look callbacks: Init wires a click to Select and applies the deselected
 * look; an unset callback is skipped.
 */
#include "social/NavBarTabButton.h"

#include "engine/Log.h"

void NavBarTabButton::Init() {
  if (!button) {
    engine::Debug::LogError("Friends: the tab button {} has no button", gameObject().name());
    return;
  }
  engine::Handle<NavBarTabButton> self(this);
  button->onClick.AddListener([self] {
    if (self) self->Select();
  });
  Deselect();
}

void NavBarTabButton::Select() {
  if (m_OnSelected) m_OnSelected();
}

void NavBarTabButton::Deselect() {
  if (m_OnDeselected) m_OnDeselected();
}
