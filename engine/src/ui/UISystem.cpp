/*
 * Builds the ordered list of things to draw and routes touches to widgets through it. RaycastAll
 * walks that same list backwards, so what is drawn last is hit first. Process takes the current
 * touches through Began, Moved and Ended, with a Finger record per touch that remembers the
 * pressed, dragged and hovered objects; an open dropdown takes touches before anything else.
 * Selection, the open dropdown and the fingers belong to the current World's UISystem, so the
 * static queries return neutral results when there is no world.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {

// The live components of `o` that implement I (active and enabled ones unless `anyState`).
template <class I>
std::vector<I*> HandlersOn(GameObject& o, bool anyState = false) {
  // Gathered before any handler runs, so a callback may add or remove components without breaking
  // the loop over them.
  std::vector<I*> out;
  if (!o.IsAlive()) return out;
  for (const auto& c : o.components()) {
    if (!c->IsAlive() || (!anyState && !c->isActiveAndEnabled())) continue;
    if (auto* i = dynamic_cast<I*>(c.get())) out.push_back(i);
  }
  return out;
}

// Calls `f` on every handler of I on `o`.
template <class I, class F>
void Execute(GameObject* o, F f, bool anyState = false) {
  if (!o) return;
  for (I* i : HandlersOn<I>(*o, anyState)) f(*i);
}

// The first object from `start` upward with a handler of I.
template <class I>
GameObject* HandlerObject(GameObject* start) {
  // Events bubble: a touch on a button's label finds no handler there and reaches the button above
  // it.
  for (GameObject* o = start; o; o = o->parent())
    if (!HandlersOn<I>(*o).empty()) return o;
  return nullptr;
}

bool Usable(const Dropdown* d) { return d && d->isExpanded() && d->isActiveAndEnabled(); }

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Depth-first walk of one canvas layer in drawing order.
void CollectLayer(GameObject& o, const Canvas& layer, int order,
                  const std::unordered_map<const Graphic*, const Selectable*>& tints, std::vector<DrawItem>& out) {
  if (!o.IsAlive() || !o.activeInHierarchy()) return;
  if (Canvas* c = o.GetComponent<Canvas>()) {
    // A disabled canvas hides its whole subtree, nested canvases of the same layer included.
    if (!c->enabled()) return;
    if (c != &layer && c->layerCanvas() == c) return;  // a layer of its own, drawn with its order
  }
  std::optional<Rect> clip;
  bool clipRead = false;
  for (const auto& comp : o.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->isActiveAndEnabled()) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    // The clip depends on the object alone, so it is looked up once, and only if the object has
    // something to draw.
    if (!clipRead) {
      clip = ClipRectOf(o);
      clipRead = true;
    }
    DrawItem item;
    item.graphic = g;
    item.kind = dynamic_cast<Text*>(g) ? DrawItem::Kind::Text : DrawItem::Kind::Image;
    item.rect = rt->rect();
    item.clipped = clip.has_value();
    if (clip) item.clip = *clip;
    item.color = g->color;
    auto it = tints.find(g);
    // A tint multiplies the graphic's own colour, and the group alpha then comes on top: alpha
    // 0.8, tint 0.5 and group 0.5 give 0.2.
    if (it != tints.end()) item.color = Mul(item.color, it->second->CurrentTint());
    item.color.a *= GroupAlpha(o);
    if (auto* img = dynamic_cast<Image*>(g))
      item.sprite = it != tints.end() ? it->second->CurrentSprite(img->sprite) : img->sprite;
    item.sortingOrder = order;
    out.push_back(std::move(item));
  }
  // Children follow their parent's graphics in the list, so they are drawn over them and hit
  // before them.
  std::vector<GameObject*> children = o.children();
  for (GameObject* ch : children)
    if (ch->IsAlive() && ch->activeSelf()) CollectLayer(*ch, layer, order, tints, out);
}

}  // namespace

UISystem::UISystem() = default;
UISystem::~UISystem() = default;

UISystem* UISystem::Current() {
  World* w = World::Current();
  return w ? &w->ui() : nullptr;
}

std::vector<DrawItem> UISystem::DrawList() {
  std::vector<DrawItem> out;
  World* w = World::Current();
  if (!w) return out;
  // Maps each target graphic to its Selectable, sparing a search per graphic. If two share a
  // target, the one found later wins.
  std::unordered_map<const Graphic*, const Selectable*> tints;
  for (Selectable* s : w->FindObjectsOfType<Selectable>())
    if (Graphic* g = s->targetGraphic.get()) tints[g] = s;
  std::vector<Canvas*> layers;
  // Only canvases that are their own layer start a walk; the others are reached inside their
  // layer's walk.
  for (Canvas* c : w->FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->layerCanvas() == c) layers.push_back(c);
  // Stable, so canvases with equal sortingOrder keep the order in which they were found.
  std::stable_sort(layers.begin(), layers.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* c : layers) CollectLayer(c->gameObject(), *c, c->sortingOrder, tints, out);
  // Added last, so the open list is drawn over every layer whatever its sortingOrder.
  if (UISystem* ui = Current(); ui && Usable(ui->openDropdown_.get())) {
    Dropdown* d = ui->openDropdown_.get();
    DrawItem item;
    item.kind = DrawItem::Kind::DropdownList;
    item.dropdown = d;
    item.rect = d->listRect();
    item.color = Color::White();
    item.color.a = GroupAlpha(d->gameObject());
    Canvas* cv = d->gameObject().GetComponentInParent<Canvas>();
    item.sortingOrder = cv ? cv->effectiveSortingOrder() : 0;
    out.push_back(std::move(item));
  }
  return out;
}

std::vector<Graphic*> UISystem::RaycastAll(Vec2 p) {
  std::vector<Graphic*> out;
  // Each call rebuilds the draw list, so hits match the current layout at the cost of a full walk.
  std::vector<DrawItem> items = DrawList();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    Graphic* g = it->graphic;
    // The dropdown entry has no graphic and is skipped; touches on it are handled in Began, Moved
    // and Ended.
    if (!g || !g->raycastTarget || !it->rect.Contains(p)) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (!GroupsBlockRaycasts(g->gameObject())) continue;
    out.push_back(g);
  }
  return out;
}

bool UISystem::IsPointerOverUI(Vec2 p) {
  UISystem* ui = Current();
  // An open dropdown claims the whole screen, because a touch outside its list closes it.
  if (ui && Usable(ui->openDropdown_.get())) return true;
  return !RaycastAll(p).empty();
}

bool UISystem::IsTouchConsumed(int fingerId) {
  UISystem* ui = Current();
  if (!ui) return false;
  auto it = ui->fingers_.find(fingerId);
  if (it != ui->fingers_.end()) return it->second.consumed;
  // A finger that has ended still counts as consumed until the next Process, so game code running
  // after the release can ask.
  return std::find(ui->endedConsumed_.begin(), ui->endedConsumed_.end(), fingerId) != ui->endedConsumed_.end();
}

GameObject* UISystem::selected() {
  UISystem* ui = Current();
  return ui ? ui->selected_.get() : nullptr;
}

void UISystem::SetSelected(GameObject* o) {
  UISystem* ui = Current();
  if (!ui) return;
  GameObject* old = ui->selected_.get();
  if (old == o) return;
  // Stored before the callbacks, so a handler that asks for the selection sees the new one, and
  // selecting the same object again returns early.
  ui->selected_ = o;
  // Disabled handlers are told too; otherwise a widget that was switched off would keep its
  // selected flag.
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); }, true);
  // A deselect handler may have selected something else; the check keeps the older choice from
  // being announced.
  if (o && ui->selected_.get() == o) Execute<ISelectHandler>(o, [](ISelectHandler& h) { h.OnSelect(); });
}

Dropdown* UISystem::openDropdown() {
  UISystem* ui = Current();
  return ui && Usable(ui->openDropdown_.get()) ? ui->openDropdown_.get() : nullptr;
}

float UISystem::dragThreshold() {
  UISystem* ui = Current();
  return ui ? ui->dragThreshold_ : 10.0f;
}

void UISystem::SetDragThreshold(float px) {
  if (UISystem* ui = Current()) ui->dragThreshold_ = px;
}

void UISystem::Process() {
  // Results from the previous call expire here, before new endings are recorded.
  endedConsumed_.clear();
  // An open dropdown that was disabled or deactivated is closed before touches are handled, so it
  // cannot swallow them.
  if (Dropdown* d = openDropdown_.get(); d && !Usable(d)) d->Hide();
  if (!openDropdown_.get()) openDropdown_.reset();

  std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) {
    switch (t.phase) {
      case TouchPhase::Began: Began(t); break;
      case TouchPhase::Moved: Moved(t); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: Ended(t.fingerId, &t.position, false); break;
    }
  }
  // A finger that Input no longer reports went away without an end: cancel it.
  std::vector<int> gone;
  // Ids are collected first because Ended erases from fingers_, which would break this loop.
  for (const auto& [id, f] : fingers_) {
    bool seen = std::any_of(touches.begin(), touches.end(), [id = id](const Touch& t) { return t.fingerId == id; });
    if (!seen) gone.push_back(id);
  }
  for (int id : gone) Ended(id, nullptr, true);

  if (GameObject* s = selected_.get(); s && s->activeInHierarchy())
    Execute<IUpdateSelectedHandler>(s, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void UISystem::Began(const Touch& t) {
  // The same id beginning again means its end was missed; the old touch is cancelled so that its
  // press and hover are released.
  if (fingers_.count(t.fingerId)) Ended(t.fingerId, nullptr, true);
  Finger& f = fingers_[t.fingerId];
  f.data.pointerId = t.fingerId;
  f.data.position = t.position;
  f.data.pressPosition = t.position;
  f.data.delta = {};
  if (Dropdown* d = openDropdown()) {
    // The open list takes the touch: an item is picked on release, anywhere else closes it.
    f.consumed = true;
    f.onDropdown = true;
    f.dropdownItem = d->ItemAt(t.position);
    d->highlighted_ = f.dropdownItem;
    // The finger stays marked as the dropdown's, so the touch that closes the list does not also
    // press what lies beneath.
    if (f.dropdownItem < 0) d->Hide();
    return;
  }
  std::vector<Graphic*> hits = RaycastAll(t.position);
  GameObject* over = hits.empty() ? nullptr : &hits.front()->gameObject();
  f.consumed = over != nullptr;
  f.data.pointerEnter = over;
  UpdateHover(f, over);

  GameObject* selectTarget = over ? HandlerObject<ISelectHandler>(over) : nullptr;
  // Touching anything but the selected object or its children clears the selection. Selecting the
  // new target is left to its own pointer-down handler.
  if (selected_.get() != selectTarget) SetSelected(nullptr);

  GameObject* press = over ? HandlerObject<IPointerDownHandler>(over) : nullptr;
  // An object that handles only clicks still has to be remembered as pressed, or its release could
  // not match.
  if (!press && over) press = HandlerObject<IPointerClickHandler>(over);
  f.data.pointerPress = press;
  f.data.eligibleForClick = true;
  f.data.dragging = false;
  // Searched separately from the press, so a button inside a scroll view can be pressed while the
  // view stands ready to drag.
  GameObject* drag = over ? HandlerObject<IDragHandler>(over) : nullptr;
  f.data.pointerDrag = drag;
  f.data.useDragThreshold = true;
  if (drag)
    for (IDragHandler* h : HandlersOn<IDragHandler>(*drag))
      if (!h->UsesDragThreshold()) f.data.useDragThreshold = false;
  int id = t.fingerId;
  Execute<IPointerDownHandler>(press, [this, id](IPointerDownHandler& h) {
    // Looked up again for each handler, because an earlier one may have caused the finger to be
    // removed.
    auto it = fingers_.find(id);
    if (it != fingers_.end()) h.OnPointerDown(it->second.data);
  });
}

void UISystem::Moved(const Touch& t) {
  auto it = fingers_.find(t.fingerId);
  if (it == fingers_.end()) return;  // began before the UI saw it
  Finger& f = it->second;
  // The step since the last event, so position must be overwritten only afterwards.
  f.data.delta = t.position - f.data.position;
  f.data.position = t.position;
  if (f.onDropdown) {
    if (Dropdown* d = openDropdown()) d->highlighted_ = d->ItemAt(t.position);
    return;
  }
  std::vector<Graphic*> hits = RaycastAll(t.position);
  GameObject* over = hits.empty() ? nullptr : &hits.front()->gameObject();
  f.data.pointerEnter = over;
  UpdateHover(f, over);

  GameObject* drag = f.data.pointerDrag.get();
  if (!drag) return;
  if (!f.data.dragging) {
    Vec2 moved = t.position - f.data.pressPosition;
    // Measured from the press point, not the last step, so slow movement adds up: with a threshold
    // of 10, a finger 9 away waits and one 10 away starts dragging.
    if (f.data.useDragThreshold && moved.Magnitude() < dragThreshold_) return;
    GameObject* press = f.data.pointerPress.get();
    // When both are the same object, as with a slider, it keeps its press and can still be
    // clicked.
    if (press && press != drag) {
      // The drag takes the touch over: the pressed object is released without a click.
      Execute<IPointerUpHandler>(press, [&f](IPointerUpHandler& h) { h.OnPointerUp(f.data); });
      f.data.pointerPress.reset();
      f.data.eligibleForClick = false;
    }
    f.data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&f](IBeginDragHandler& h) { h.OnBeginDrag(f.data); });
  }
  // Runs in the same event as the begin call, and delta holds only the latest step, not the whole
  // way from the press point.
  Execute<IDragHandler>(drag, [&f](IDragHandler& h) { h.OnDrag(f.data); });
}

void UISystem::Ended(int fingerId, const Vec2* position, bool cancelled) {
  auto it = fingers_.find(fingerId);
  if (it == fingers_.end()) return;
  // Taken out of the map before any callback, so a handler that ends up here again finds no finger
  // and returns.
  Finger f = std::move(it->second);
  fingers_.erase(it);
  if (f.consumed) endedConsumed_.push_back(fingerId);
  // A cancelled touch has no position and keeps its last known one for the release events.
  if (position) {
    f.data.delta = *position - f.data.position;
    f.data.position = *position;
  }
  if (f.onDropdown) {
    Dropdown* d = openDropdown();
    if (!d) return;
    d->highlighted_ = -1;
    int item = cancelled ? -1 : d->ItemAt(f.data.position);
    // Picks only if the release is on the item first pressed; sliding to another item, or
    // cancelling, leaves the list open and the value unchanged.
    if (item >= 0 && item == f.dropdownItem) {
      // SetValue may run code that destroys the dropdown, so it is reached through a handle
      // afterwards.
      Handle<Dropdown> keep(d);
      d->SetValue(item);
      if (Dropdown* still = keep.get()) still->Hide();
    }
    return;
  }
  GameObject* press = f.data.pointerPress.get();
  // Sent for cancelled touches as well, and before the click, so a widget is no longer pressed
  // when its click arrives.
  Execute<IPointerUpHandler>(press, [&f](IPointerUpHandler& h) { h.OnPointerUp(f.data); });
  if (!cancelled && press && f.data.eligibleForClick) {
    std::vector<Graphic*> hits = RaycastAll(f.data.position);
    GameObject* over = hits.empty() ? nullptr : &hits.front()->gameObject();
    GameObject* clickTarget = over ? HandlerObject<IPointerClickHandler>(over) : nullptr;
    // Clicks only if the release lands on the pressed object or a child that leads up to it. The
    // handle is read again because the pointer-up handler may have destroyed the object.
    if (clickTarget == f.data.pointerPress.get())
      Execute<IPointerClickHandler>(clickTarget, [&f](IPointerClickHandler& h) { h.OnPointerClick(f.data); });
  }
  // Also sent on cancel, so each begun drag whose object still exists gets its end.
  if (f.data.dragging)
    Execute<IEndDragHandler>(f.data.pointerDrag.get(), [&f](IEndDragHandler& h) { h.OnEndDrag(f.data); });
  f.data.pointerEnter.reset();
  // With nothing under the finger, every object it hovered gets its exit.
  UpdateHover(f, nullptr);
}

void UISystem::UpdateHover(Finger& f, GameObject* over) {
  std::vector<GameObject*> chain;
  // Ancestors count as hovered too. Moving from C to its sibling D under B exits C and enters D,
  // while B hears nothing.
  for (GameObject* o = over; o; o = o->parent()) chain.push_back(o);
  std::vector<Handle<GameObject>> old = std::move(f.hovered);
  f.hovered.clear();
  for (auto& h : old) {
    GameObject* o = h.get();
    // Disabled handlers are included so that their hover flag is cleared as well.
    if (o && std::find(chain.begin(), chain.end(), o) == chain.end())
      Execute<IPointerExitHandler>(o, [&f](IPointerExitHandler& e) { e.OnPointerExit(f.data); }, true);
  }
  // Runs from the outermost object inwards, so a parent is entered before its child.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* o = *it;
    bool had = std::any_of(old.begin(), old.end(), [o](const Handle<GameObject>& h) { return h.get() == o; });
    if (!had) Execute<IPointerEnterHandler>(o, [&f](IPointerEnterHandler& e) { e.OnPointerEnter(f.data); });
    f.hovered.emplace_back(o);
  }
}

}  // namespace engine::ui
