/*
 * Keeps a selected index into a list of options, shows the chosen text in the caption and opens
 * the list next to the field. Show registers the dropdown in the UISystem's openDropdown_ and
 * hides the one registered before. ItemRect and ItemAt both derive from listRect, so an item's
 * area and its hit test agree.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

void Dropdown::Awake() {
  Selectable::Awake();
  RefreshShownValue();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::Set(int index, bool notify) {
  // With no options last is 0, so the clamp range stays valid and the index becomes 0.
  int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  if (index == value_) {
    RefreshShownValue();
    return;
  }
  value_ = index;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  Text* t = captionText.get();
  if (!t) return;
  bool valid = value_ >= 0 && value_ < static_cast<int>(options.size());
  t->text = valid ? options[static_cast<std::size_t>(value_)] : std::string();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  RefreshShownValue();
}

// Resets the index without invoking onValueChanged.
void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::Show() {
  if (expanded_ || !IsInteractable()) return;
  UISystem* ui = UISystem::Current();
  if (ui) {
    if (Dropdown* other = ui->openDropdown_.get(); other && other != this) other->Hide();
    ui->openDropdown_ = this;
  }
  expanded_ = true;
  highlighted_ = -1;
}

void Dropdown::Hide() {
  if (!expanded_) return;
  expanded_ = false;
  highlighted_ = -1;
  UISystem* ui = UISystem::Current();
  // Releases the slot only while it still holds this dropdown, so another one stays registered.
  if (ui && ui->openDropdown_.get() == this) ui->openDropdown_.reset();
}

Rect Dropdown::listRect() const {
  RectTransform* rt = RectOf(gameObject());
  Rect r = rt ? rt->rect() : Rect{};
  float ih = itemHeight > 0.0f ? itemHeight * (rt ? rt->lossyScale().y : 1.0f) : r.height;
  float total = ih * static_cast<float>(options.size());
  float y = r.y + r.height;
  // Flips above the field only if the list would pass the canvas bottom and fits above; otherwise
  // it stays below, even when cut off.
  if (y + total > kCanvasHeight && r.y - total >= 0.0f) y = r.y - total;
  return {r.x, y, r.width, total};
}

Rect Dropdown::ItemRect(int index) const {
  Rect l = listRect();
  float ih = options.empty() ? 0.0f : l.height / static_cast<float>(options.size());
  return {l.x, l.y + ih * static_cast<float>(index), l.width, ih};
}

int Dropdown::ItemAt(Vec2 p) const {
  Rect l = listRect();
  if (options.empty() || l.height <= 0.0f || !l.Contains(p)) return -1;
  // A point 45 down a list of 4 items that is 120 high gives floor(1.5) = 1; the clamp holds the
  // bottom edge, which computes 4, to the last item.
  int i = static_cast<int>(std::floor((p.y - l.y) / l.height * static_cast<float>(options.size())));
  return std::clamp(i, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (expanded_) Hide();
  else Show();
}

}  // namespace engine::ui
