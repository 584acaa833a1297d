/*
 * Edits a line of UTF-8 text by code point. text_ holds bytes while caret_ counts code points, so
 * edits split the text, change the list and join it again. Set filters a whole string, whereas
 * Insert tests typed characters one by one; both refresh the label before they invoke
 * onValueChanged. Focus and the UISystem selection go together: activating the field selects its
 * object, and deselecting or disabling it ends the edit through onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/Input.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {
// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t SeqLength(unsigned char lead) {
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is
  // 0xE, so 3.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts as one character
}

// The code points of `s` as separate UTF-8 strings.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    // A sequence cut short by the end of the string becomes a shorter last element.
    std::size_t n = std::min(SeqLength(static_cast<unsigned char>(s[i])), s.size() - i);
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::string Join(const std::vector<std::string>& cps) {
  std::string out;
  for (const auto& c : cps) out += c;
  return out;
}

bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool IsControl(const std::string& c) {
  return c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7f);
}
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  UpdateLabel();
}

void InputField::Start() { UpdateLabel(); }

void InputField::OnDisable() {
  // Runs before the base class handles the disable, so the edit ends and onEndEdit fires first.
  DeactivateInputField();
  Selectable::OnDisable();
}

int InputField::length() const { return static_cast<int>(Split(text_).size()); }

std::string InputField::displayText() const {
  if (contentType != ContentType::Password) return text_;
  return std::string(static_cast<std::size_t>(length()), '*');
}

std::string InputField::Filter(const std::string& t) const {
  std::vector<std::string> kept;
  bool dot = false;
  for (const std::string& c : Split(t)) {
    // The limit counts kept characters, so rejected ones use up no room; 0 or less means no limit.
    if (characterLimit > 0 && static_cast<int>(kept.size()) >= characterLimit) break;
    if (IsControl(c)) continue;
    bool ok = true;
    switch (contentType) {
      case ContentType::Standard:
      case ContentType::Password: break;
      // A minus passes only as the first kept character: "a-12b" becomes "-12".
      case ContentType::IntegerNumber: ok = IsDigit(c) || (c == "-" && kept.empty()); break;
      case ContentType::DecimalNumber:
        ok = IsDigit(c) || (c == "-" && kept.empty()) || (c == "." && !dot);
        if (c == ".") dot = true;
        break;
      case ContentType::Alphanumeric:
        ok = c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0])) != 0;
        break;
    }
    if (ok) kept.push_back(c);
  }
  return Join(kept);
}

void InputField::Set(const std::string& t, bool notify) {
  std::string f = Filter(t);
  if (f == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(f);
  // The new text may be shorter than the caret position.
  caret_ = std::clamp(caret_, 0, length());
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int p) { caret_ = std::clamp(p, 0, length()); }

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->text = displayText();
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // Set before the selection changes, so a nested call returns at the guard above.
  focused_ = true;
  caret_ = length();
  if (UISystem::selected() != &gameObject()) UISystem::SetSelected(&gameObject());
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection changes, so a call that comes back through OnDeselect stops at
  // the guard and onEndEdit fires once.
  focused_ = false;
  if (UISystem::selected() == &gameObject()) UISystem::SetSelected(nullptr);
  std::string t = text_;  // a listener may change the text
  onEndEdit.Invoke(t);
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);  // selects the field, which focuses it
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::Insert(const std::string& utf8) {
  std::vector<std::string> cps = Split(text_);
  int caret = std::clamp(caret_, 0, static_cast<int>(cps.size()));
  bool changed = false;
  for (const std::string& c : Split(utf8)) {
    if (IsControl(c)) continue;
    // Works on a copy, so a refused character leaves cps as it was. In an integer field holding
    // "12", a minus typed at caret 1 gives "1-2", which the filter would shorten, so it is
    // skipped.
    std::vector<std::string> trial = cps;
    trial.insert(trial.begin() + caret, c);
    // The character is taken only when the filter keeps the whole text with it.
    if (Filter(Join(trial)) != Join(trial)) continue;
    cps = std::move(trial);
    ++caret;
    changed = true;
  }
  caret_ = caret;
  if (!changed) return;
  text_ = Join(cps);
  UpdateLabel();
  onValueChanged.Invoke(text_);
}

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  if (!readOnly) {
    if (!Input::typedText().empty()) Insert(Input::typedText());
    // Split only after Insert, which replaces text_ and whose listeners may change it again.
    std::vector<std::string> cps = Split(text_);
    int n = static_cast<int>(cps.size());
    bool changed = false;
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0 && caret_ <= n) {
      cps.erase(cps.begin() + (caret_ - 1));
      --caret_;
      changed = true;
    }
    // Reads the size afresh, because Backspace may have removed a character in the same frame.
    if (Input::GetKeyDown(KeyCode::Delete) && caret_ < static_cast<int>(cps.size())) {
      cps.erase(cps.begin() + caret_);
      changed = true;
    }
    if (changed) {
      text_ = Join(cps);
      UpdateLabel();
      onValueChanged.Invoke(text_);
    }
  }
  // Caret movement and leaving the field also work when it is read-only.
  if (Input::GetKeyDown(KeyCode::Left)) caret_ = std::max(0, caret_ - 1);
  if (Input::GetKeyDown(KeyCode::Right)) caret_ = std::min(length(), caret_ + 1);
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = length();
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

}  // namespace engine::ui
