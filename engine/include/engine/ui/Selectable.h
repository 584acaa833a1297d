#pragma once
// Widgets that react to touches: the shared state (interactable, hovered, pressed, selected,
// its tint or sprite for drawing) and the button.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Pointer.h"

namespace engine::ui {

/// The state a selectable shows.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

/// How the state shows on the target graphic.
enum class Transition { None, ColorTint, SpriteSwap };

/// Tints of the target graphic per state (multiplied into its colour), for ColorTint.
struct ColorBlock {
  Color normalColor = Color::White();                       // Normal
  Color highlightedColor = Color::Rgb(245, 245, 245);       // Highlighted (touch over it)
  Color pressedColor = Color::Rgb(200, 200, 200);           // Pressed
  Color selectedColor = Color::Rgb(245, 245, 245);          // Selected (focused)
  Color disabledColor = Color::Rgb(200, 200, 200, 128);     // Disabled
  float colorMultiplier = 1.0f;                             // scales the tint's channels
};

/// Sprites of the target image per state, for SpriteSwap (empty: the image's own sprite).
struct SpriteState {
  std::string highlightedSprite;  // Highlighted
  std::string pressedSprite;      // Pressed
  std::string selectedSprite;     // Selected
  std::string disabledSprite;     // Disabled
};

/// Base of every widget that reacts to touches. `targetGraphic` is the graphic that shows the
/// state; when it is not set it becomes the first Graphic on the same object at Awake.
/// Subclasses that override Awake or OnDisable call the base version. Widgets that show their
/// state in other widgets (toggle, slider, dropdown, input field) show it at Awake, at Start and
/// on every change, so references set after AddComponent are honoured from the first frame.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  bool interactable = true;                    // false: shown disabled and ignores touches
  Handle<Graphic> targetGraphic;               // what shows the state
  Transition transition = Transition::ColorTint;  // how the state shows
  ColorBlock colors;                           // for ColorTint
  SpriteState spriteState;                     // for SpriteSwap

  /// Interactable, active and enabled, and no CanvasGroup above forbids it.
  bool IsInteractable() const;
  /// A touch is over the widget.
  bool hovered() const { return pointerInside_; }
  /// A touch that began on the widget is still down (wherever it is now).
  bool pressed() const { return pointerDown_ && IsInteractable(); }
  /// The widget is the UI's selected (focused) object.
  bool selected() const { return selected_; }
  /// The state to draw now.
  SelectionState currentSelectionState() const;
  /// The tint for the target graphic now (white unless transition is ColorTint).
  Color CurrentTint() const;
  /// The sprite for the target image now: the state's sprite for SpriteSwap when set, else
  /// `ownSprite`.
  const std::string& CurrentSprite(const std::string& ownSprite) const;

  void Awake() override;
  void OnDisable() override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  bool pointerInside_ = false;  // a touch is over it
  bool pointerDown_ = false;    // a touch began on it and is still down
  bool selected_ = false;       // the UI's selected object
};

/// A push button: a click (touch down and up on it while interactable) invokes onClick.
class Button : public Selectable, public IPointerClickHandler {
 public:
  Listeners<> onClick;  // what a click does

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine::ui
