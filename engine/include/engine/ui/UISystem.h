#pragma once
// The UI event system and the UI's draw list. Once per frame (World::Frame, after the fixed
// steps and before Update) it hit-tests the touches of engine::Input against the widgets and
// sends the pointer events to them; it also feeds the selected widget (an input field) with
// keys and typed text. The presentation layer reads DrawList() to draw the UI.
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Pointer.h"

namespace engine {
class GameObject;
class World;
struct Touch;
}  // namespace engine

namespace engine::ui {

class Dropdown;
class Graphic;
class Canvas;

/// One thing to draw, in drawing order (later entries are drawn over earlier ones).
struct DrawItem {
  enum class Kind { Image, Text, DropdownList };
  Kind kind = Kind::Image;         // what `graphic` is (or an open dropdown list)
  Graphic* graphic = nullptr;      // the Image or Text (nullptr for a DropdownList)
  Dropdown* dropdown = nullptr;    // the open dropdown of a DropdownList entry
  Rect rect;                       // where, in canvas pixels (the list's rect for a DropdownList)
  bool clipped = false;            // drawing is limited to `clip`
  Rect clip;                       // the scissor rect from RectMask2D ancestors
  Color color;                     // graphic colour x selectable tint, alpha x canvas group alpha
  std::string sprite;              // for an Image: the sprite to draw (after a sprite swap)
  int sortingOrder = 0;            // of the canvas layer it is drawn in
};

/// The UI's event system. The state lives in the current World; the functions act on it.
class UISystem {
 public:
  UISystem();
  ~UISystem();

  /// Every visible graphic in drawing order: canvas layers by sorting order (then creation
  /// order), each drawn depth first in sibling order, parents before children, the graphics of
  /// one object in component order; open dropdown lists come last. Graphics of inactive objects,
  /// disabled graphics, and graphics outside a canvas are left out.
  static std::vector<DrawItem> DrawList();
  /// The raycast-target graphics under a canvas point, topmost first (masks and canvas groups
  /// applied).
  static std::vector<Graphic*> RaycastAll(Vec2 canvasPoint);
  /// True when a touch at this canvas point would be taken by the UI (a raycast target is
  /// under it, or a dropdown list is open).
  static bool IsPointerOverUI(Vec2 canvasPoint);
  /// True when the touch of `fingerId` began on the UI: world input must ignore it for its life.
  static bool IsTouchConsumed(int fingerId);
  /// The selected (focused) object, or nullptr.
  static GameObject* selected();
  /// Selects `o` (nullptr: nothing); the old one hears OnDeselect and the new one OnSelect.
  static void SetSelected(GameObject* o);
  /// The open dropdown, or nullptr.
  static Dropdown* openDropdown();
  /// Distance in canvas pixels that a touch moves before it becomes a drag.
  static float dragThreshold();
  static void SetDragThreshold(float px);

  /// The world's UI step; called by World::Frame.
  void Process();

 private:
  friend class Dropdown;
  struct Finger {
    PointerEventData data;                    // what handlers see
    std::vector<Handle<GameObject>> hovered;  // objects that got OnPointerEnter
    bool consumed = false;                    // began over the UI
    bool onDropdown = false;                  // began while a dropdown list was open
    int dropdownItem = -1;                    // item of the open list it began on
  };
  static UISystem* Current();
  void Began(const Touch& t);
  void Moved(const Touch& t);
  void Ended(int fingerId, const Vec2* position, bool cancelled);
  void UpdateHover(Finger& f, GameObject* over);
  void Deselect();

  std::map<int, Finger> fingers_;       // touches that are down, by finger id
  std::vector<int> endedConsumed_;      // consumed touches that ended in this frame's UI step
  Handle<GameObject> selected_;         // the selected object
  Handle<Dropdown> openDropdown_;       // the dropdown whose list is open
  float dragThreshold_ = 10.0f;         // canvas px
};

}  // namespace engine::ui
