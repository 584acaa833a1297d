#pragma once
// Draws one frame of a sprite sheet at its object's place. Pure data: the presentation layer
// reads it every frame. Depth is the z of the object's position: larger z is drawn first.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sheet, Color tint = Color::White()) : sprite(std::move(sheet)), color(tint) {}

  /// The drawing depth: the z of the object's world position.
  float depth() const;

  std::string sprite;             // name of the sheet in the SpriteLibrary; empty draws nothing
  int frame = 0;                  // frame of the sheet, wrapped into its frame count
  Color color = Color::White();   // tint multiplied into every pixel (the part's material)
  bool flipX = false;             // mirrors the sprite, on top of a negative x scale
  int sortingOrder = 0;           // breaks ties at equal depth: higher is drawn later
};

}  // namespace engine
