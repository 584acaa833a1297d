/*
 * Makes the shared menu widgets, from single images and labels up to whole dialogs. The larger
 * builders are composed of the smaller ones, so a change to Box or Label reaches buttons, icons,
 * numbers and windows alike. Widgets are created in back-to-front order under their parent.
 */
#include "scenes/Widgets.h"

#include "art/Art.h"
#include "core/LocalizedText.h"
#include "scenes/AudioSetup.h"
#include "engine/World.h"

namespace scenes {

using namespace engine::ui;
using engine::GameObject;

Image* Box(engine::World& w, GameObject* parent, engine::Rect r, const char* sprite, ImageType type) {
  GameObject* o = CreateWidget(w, sprite, parent);
  RectOf(*o)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->type = type;
  return img;
}

Text* Label(engine::World& w, GameObject* parent, engine::Rect r, const std::string& text, int size,
            TextAnchor align, engine::Color color) {
  GameObject* o = CreateWidget(w, "Label", parent);
  // An empty rect, as MenuButton passes for its caption, fills the parent with 12 pixels free at
  // the left and right.
  if (r.width > 0) RectOf(*o)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
  else RectOf(*o)->Stretch(12, 0, 12, 0);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  // Lets a touch on a caption reach the button beneath it.
  t->raycastTarget = false;
  // A label created empty gets no translation, which suits numbers that are filled in later.
  if (!text.empty()) o->AddComponent<LocalizedText>();
  return t;
}

Button* MenuButton(engine::World& w, GameObject* parent, engine::Rect r, const std::string& caption, bool enabled) {
  GameObject* o = &Box(w, parent, r, art::kButton)->gameObject();
  auto* b = o->AddComponent<Button>();
  b->transition = Transition::SpriteSwap;
  b->spriteState.pressedSprite = art::kButtonPressed;
  b->spriteState.disabledSprite = art::kButtonDisabled;
  b->interactable = enabled;
  BindClickSound(*b);
  Label(w, o, {}, caption, 40)->fontStyle = FontStyle::Bold;
  return b;
}

Slider* ProgressBar(engine::World& w, GameObject* parent, engine::Rect r, const char* name, engine::Color fill) {
  GameObject* track = CreateWidget(w, name, parent);
  RectOf(*track)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
  track->AddComponent<Image>()->sprite = art::kSliderTrack;
  auto* slider = track->AddComponent<Slider>();
  slider->interactable = false;  // progress, not a control
  GameObject* filled = CreateWidget(w, "Fill", track);
  RectOf(*filled)->Stretch();
  filled->AddComponent<Image>()->color = fill;
  // The slider resizes this rect to show its value; the stretch above only gives it the full track
  // to start from.
  slider->fillRect = RectOf(*filled);
  return slider;
}

Image* Icon(engine::World& w, GameObject* parent, engine::Rect r, const char* sprite) {
  Image* icon = Box(w, parent, r, sprite, ImageType::Simple);
  icon->preserveAspect = true;
  // Keeps a picture laid over a button from taking its touches.
  icon->raycastTarget = false;
  return icon;
}

Text* Number(engine::World& w, GameObject* parent, engine::Rect r, int size, TextAnchor align) {
  Text* t = Label(w, parent, r, "", size, align, kPaper);
  t->fontStyle = FontStyle::Bold;
  return t;
}

GameObject* Dialog(engine::World& w, GameObject* overlay, engine::Vec2 size, const char* title) {
  constexpr engine::Color kWindowBacking = engine::Color::Rgb(58, 52, 84);
  // Centres the window in the 1920x1080 canvas: a size of 1800 by 820 gives x = 60 and y = 130.
  float x = (1920.0f - size.x) / 2.0f, y = (1080.0f - size.y) / 2.0f;
  // Goes in before the panel so that it lies behind it, and is 8 pixels smaller on each side so
  // that it does not show past the frame.
  Box(w, overlay, {x + 8, y + 8, size.x - 16, size.y - 16}, art::kWhite)->color = kWindowBacking;
  GameObject* window = &Box(w, overlay, {x, y, size.x, size.y}, art::kPanel)->gameObject();
  Label(w, window, {0, 24, size.x, 80}, title, 56, TextAnchor::MiddleCenter, kGold)->fontStyle = FontStyle::Bold;
  return window;
}

DialogPanel BuildDialogPanel(engine::World& w, GameObject* parent, const char* holderName, const char* overlayName,
                             engine::Vec2 size, const char* title) {
  DialogPanel made;
  made.holder = CreateWidget(w, holderName, parent);
  // The holder is never hidden here, so a controller placed on it stays active while the overlay
  // is closed.
  RectOf(*made.holder)->Stretch();
  made.overlay = Overlay(w, made.holder, overlayName);
  made.window = Dialog(w, made.overlay, size, title);
  return made;
}

GameObject* Overlay(engine::World& w, GameObject* parent, const char* name) {
  GameObject* o = CreateWidget(w, name, parent);
  RectOf(*o)->Stretch();
  auto* dim = o->AddComponent<Image>();
  dim->sprite = art::kWhite;
  // The alpha of 150 out of 255 leaves the scene behind faintly visible. The image stays a raycast
  // target, unlike labels and icons, and so blocks touches to what it covers.
  dim->color = engine::Color::Rgb(10, 10, 20, 150);
  o->SetActive(false);
  return o;
}

}  // namespace scenes
