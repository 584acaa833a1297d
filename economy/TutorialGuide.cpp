/*
 * Places the shared overlay over a control and turns a tap on its button into one pass of the
 * derived guide's Active, Advance and Show.
 */
#include "economy/TutorialGuide.h"

#include "core/LanguageManager.h"
#include "core/LocalizedText.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void TutorialGuide::SetPanel(const TutorialData& data) {
  if (engine::ui::RectTransform* a = arrow.get()) {
    a->anchoredPosition = data.AroowPos;
    a->gameObject().transform().SetLocalRotation(data.ArrowRotation);
  }
  if (engine::ui::Button* b = button.get()) {
    if (engine::ui::RectTransform* r = engine::ui::RectOf(b->gameObject())) {
      r->anchoredPosition = data.ButtonPos;
      r->SetSize(data.ButtonSize);
    }
  }
  if (engine::ui::RectTransform* p = panel.get()) p->anchoredPosition = data.PanelPos;
  engine::ui::Text* label = text.get();
  if (!label) {
    engine::Debug::LogError("Tutorial: the guide has no text label for \"{}\"", data.Txt);
    return;
  }
  // A label with a LocalizedText gets the key; a plain label gets the text looked up once, or the
  // key itself when there is no LanguageManager.
  if (auto* localized = label->GetComponent<LocalizedText>()) localized->SetKey(data.Txt);
  else label->text = LanguageManager::Instance ? LanguageManager::Instance->getText(data.Txt) : data.Txt;
}

void TutorialGuide::SetPanel(bool shown) {
  if (arrow) arrow->gameObject().SetActive(shown);
  if (panel) panel->gameObject().SetActive(shown);
  if (button) button->gameObject().SetActive(shown);
}

// The order matters: Active must still see the old step, and Show must see the new one.
void TutorialGuide::nextState() {
  Active();
  Advance();
  Show();
}

void TutorialGuide::BindButton() {
  // A second listener would run two steps for one tap.
  if (bound_) return;
  engine::ui::Button* b = button.get();
  if (!b) {
    engine::Debug::LogError("Tutorial: the guide has no button to tap");
    return;
  }
  bound_ = true;
  // The listener holds a handle, so a tap after the guide is gone does nothing.
  engine::Handle<TutorialGuide> self(this);
  b->onClick.AddListener([self] {
    if (self) self->nextState();
  });
}
