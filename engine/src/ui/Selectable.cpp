/*
 * Tracks pointer and selection flags for a widget and derives its state, tint and sprite from them
 * on request. Event handlers only set the flags; CurrentTint and CurrentSprite are read when the
 * draw list is built, so no visual update is needed after a change. Selection itself is held by
 * UISystem, which reports back through OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

// The order of the tests is the priority: a selected widget under the pointer shows Selected
// rather than Highlighted, and a press hides both.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::CurrentTint() const {
  if (transition != Transition::ColorTint) return Color::White();
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // A multiplier above 1 brightens only up to full: 0.8 * 2 becomes 1. Alpha is multiplied as
  // well.
  return {Clamp01(c.r * m), Clamp01(c.g * m), Clamp01(c.b * m), Clamp01(c.a * m)};
}

const std::string& Selectable::CurrentSprite(const std::string& ownSprite) const {
  if (transition != Transition::SpriteSwap) return ownSprite;
  const std::string* s = nullptr;
  switch (currentSelectionState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: s = &spriteState.highlightedSprite; break;
    case SelectionState::Pressed: s = &spriteState.pressedSprite; break;
    case SelectionState::Selected: s = &spriteState.selectedSprite; break;
    case SelectionState::Disabled: s = &spriteState.disabledSprite; break;
  }
  // A state without a sprite of its own falls back to the graphic's sprite.
  return s && !s->empty() ? *s : ownSprite;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // A disabled component gets no pointer-up event, so a press left set here would still show after
  // enabling it again.
  pointerInside_ = false;
  pointerDown_ = false;
  // Clears the selection only while this object holds it, so another widget's selection survives.
  if (selected_ && UISystem::selected() == &gameObject()) UISystem::SetSelected(nullptr);
  selected_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  UISystem::SetSelected(&gameObject());
}

// Not gated on IsInteractable, so a press ends even if the widget was switched off during it.
void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnSelect() { selected_ = true; }
void Selectable::OnDeselect() { selected_ = false; }

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine::ui
