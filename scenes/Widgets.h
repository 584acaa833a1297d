#pragma once
// The look of the game's menus: framed boxes, labels and buttons in the 1920x1080 canvas.
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/UI.h"

namespace scenes {

inline constexpr engine::Color kInk = engine::Color::Rgb(40, 30, 45);       // text on light boxes
inline constexpr engine::Color kPaper = engine::Color::Rgb(250, 245, 230);  // text on dark panels
inline constexpr engine::Color kGold = engine::Color::Rgb(230, 200, 120);   // accents

/// Calls `shown` each time its object is shown (a panel that redraws when it opens).
class OnShown : public engine::Component {
 public:
  std::function<void()> shown;  // what to run
  void OnEnable() override {
    if (shown) shown();
  }
};

/// Calls `hidden` each time its object is hidden.
class OnHidden : public engine::Component {
 public:
  std::function<void()> hidden;  // what to run
  void OnDisable() override {
    if (hidden) hidden();
  }
};

/// A framed image at `r` (canvas pixels, relative to `parent`).
engine::ui::Image* Box(engine::World& w, engine::GameObject* parent, engine::Rect r, const char* sprite,
                       engine::ui::ImageType type = engine::ui::ImageType::Sliced);
/// A label at `r`, or filling its parent with a margin when `r` is empty. The text is an English
/// key: it follows the chosen language.
engine::ui::Text* Label(engine::World& w, engine::GameObject* parent, engine::Rect r, const std::string& text,
                        int size, engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter,
                        engine::Color color = kInk);
/// A menu button with a localised caption and the click sound.
engine::ui::Button* MenuButton(engine::World& w, engine::GameObject* parent, engine::Rect r,
                               const std::string& caption, bool enabled = true);
/// A progress bar at `r` (not a control): a slider track whose fill in `fill` follows the value.
engine::ui::Slider* ProgressBar(engine::World& w, engine::GameObject* parent, engine::Rect r, const char* name,
                                engine::Color fill);
/// A picture at `r` that keeps its aspect and lets touches through.
engine::ui::Image* Icon(engine::World& w, engine::GameObject* parent, engine::Rect r, const char* sprite);
/// A plain bold number label (not a text to translate).
engine::ui::Text* Number(engine::World& w, engine::GameObject* parent, engine::Rect r, int size,
                         engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleLeft);
/// A centred window of `size` on `overlay`, with its title.
engine::GameObject* Dialog(engine::World& w, engine::GameObject* overlay, engine::Vec2 size, const char* title);
/// A dialog panel: a full-screen holder that stays shown (for the panel's controller), with a
/// hidden overlay in it that holds a centred window.
struct DialogPanel {
  engine::GameObject* holder = nullptr;   // stays shown
  engine::GameObject* overlay = nullptr;  // the panel that is shown and hidden
  engine::GameObject* window = nullptr;   // the window on the overlay
};
/// Builds a DialogPanel under `parent`: holder `holderName`, overlay `overlayName`, a window of
/// `size` with `title`.
DialogPanel BuildDialogPanel(engine::World& w, engine::GameObject* parent, const char* holderName,
                             const char* overlayName, engine::Vec2 size, const char* title);
/// A full-screen layer that dims what lies behind it and catches its touches, hidden at first.
engine::GameObject* Overlay(engine::World& w, engine::GameObject* parent, const char* name);

}  // namespace scenes
