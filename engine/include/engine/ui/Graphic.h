#pragma once
// Widgets that are drawn: text labels and images.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class RectTransform;

/// Base of every drawn widget. It fills the rect of the RectTransform on its object.
class Graphic : public Component {
 public:
  Color color = Color::White();  // multiplies the sprite or the glyphs
  bool raycastTarget = true;     // takes touches (and keeps them from the world) when true

  /// The rect owner of this graphic (nullptr when the object has no RectTransform).
  RectTransform* rectTransform() const;
};

/// Where text sits in its rect.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A text label.
class Text : public Graphic {
 public:
  Text() { color = Color::Rgb(50, 50, 50); }
  std::string text;                            // UTF-8; '\n' starts a new line
  std::string font;                            // font name; empty: the default font
  int fontSize = 14;                           // canvas pixels; the largest: a long text is drawn smaller
  FontStyle fontStyle = FontStyle::Normal;     // weight and slant
  TextAnchor alignment = TextAnchor::UpperLeft;  // placement of the lines in the rect
  bool wrap = true;                            // break lines at the rect width; false: overflow
  float lineSpacing = 1.0f;                    // multiple of the font's line height
};

/// How an image fills its rect.
enum class ImageType {
  Simple,  // the sprite stretched over the rect
  Sliced,  // nine-sliced by the sprite's borders
  Tiled,   // repeated
  Filled,  // only the part given by fillMethod, fillOrigin and fillAmount
};

/// Which part of a Filled image is shown.
enum class FillMethod {
  Horizontal,  // a band from the fill origin side: 0 left, 1 right
  Vertical,    // a band from the fill origin side: 0 bottom, 1 top
  Radial360,   // a pie sector about the centre, from the origin: 0 bottom, 1 right, 2 top, 3 left
};

/// A sprite (or a flat colour when the sprite name is empty).
class Image : public Graphic {
 public:
  std::string sprite;                           // sprite name, empty: a plain coloured rect
  ImageType type = ImageType::Simple;           // how the sprite fills the rect
  FillMethod fillMethod = FillMethod::Radial360;  // for Filled
  int fillOrigin = 0;                           // for Filled: see FillMethod
  bool fillClockwise = true;                    // for Filled Radial360
  bool preserveAspect = false;                  // Simple / Filled: keep the sprite's aspect ratio

  /// How much of a Filled image shows, 0..1.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { fillAmount_ = Clamp01(f); }

  /// The part of `r` that a Horizontal or Vertical fill shows (all of `r` for other kinds and
  /// for types other than Filled).
  Rect FilledRect(Rect r) const;
  /// The largest rect of aspect ratio `aspect` (width / height) centred in `r`.
  static Rect FitAspect(Rect r, float aspect);

 private:
  float fillAmount_ = 1.0f;  // 0..1
};

}  // namespace engine::ui
