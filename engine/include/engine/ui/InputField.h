#pragma once
// A single-line text input.
#include <string>

#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

/// Which characters the field takes.
enum class ContentType {
  Standard,       // anything
  IntegerNumber,  // digits, with one leading '-'
  DecimalNumber,  // digits, one '.', one leading '-'
  Alphanumeric,   // ASCII letters and digits
  Password,       // anything, shown as '*'
};

/// A text input field. A touch down on it focuses it (and selects it); while focused it takes
/// the typed text of engine::Input and the keys Backspace, Delete, Left, Right, Home and End at
/// the caret. Return or Escape, a touch down elsewhere, or disabling it ends the edit:
/// onEndEdit hears the text. `textComponent` always shows the text (or stars for passwords);
/// `placeholder` is enabled exactly while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler {
 public:
  Handle<Text> textComponent;                // shows the text
  Handle<Graphic> placeholder;               // shown while empty
  int characterLimit = 0;                    // most characters (code points); 0: no limit
  ContentType contentType = ContentType::Standard;  // which characters are taken
  bool readOnly = false;                     // focusable, but typing changes nothing
  Listeners<const std::string&> onValueChanged;  // the text after each change by typing or SetText
  Listeners<const std::string&> onEndEdit;       // the text when an edit ends

  const std::string& text() const { return text_; }
  /// Replaces the text (cut to the limit and filtered); listeners hear it when it changed.
  void SetText(const std::string& t) { Set(t, true); }
  /// The same without telling the listeners.
  void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
  /// What textComponent shows.
  std::string displayText() const;

  /// The field has the focus and takes typing.
  bool isFocused() const { return focused_; }
  /// Gives the field the focus (the caret goes to the end).
  void ActivateInputField();
  /// Takes the focus away; onEndEdit hears the text when the field was focused.
  void DeactivateInputField();
  /// The caret, in code points from the start (0..length).
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int p);
  /// Number of code points in the text.
  int length() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;
  void OnUpdateSelected() override;

 private:
  void Set(const std::string& t, bool notify);
  std::string Filter(const std::string& t) const;
  void Insert(const std::string& utf8);
  void UpdateLabel();
  std::string text_;      // UTF-8
  int caret_ = 0;         // code points from the start
  bool focused_ = false;  // takes typing
};

}  // namespace engine::ui
