#pragma once
// Draws one frame of a sprite sheet at its object's place. Pure data: the presentation layer
// reads it every frame. Depth is the z of the object's position: larger z is drawn first.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Math.h"

namespace engine {

class Animator;

class SpriteRenderer : public Component {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string sheet, Color tint = Color::White()) : sprite(std::move(sheet)), color(tint) {}

  /// The drawing depth: the z of the object's world position.
  float depth() const;
  /// The sheet to draw now: with an animator whose current clip names a sheet, `sheetPrefix`
  /// followed by that sheet; otherwise `sprite`.
  const std::string& drawnSprite() const;
  /// The frame to draw now: the animator's frame when it chooses the sheet, else `frame`.
  int drawnFrame() const;

  std::string sprite;             // name of the sheet in the SpriteLibrary; empty draws nothing
  int frame = 0;                  // frame of the sheet, wrapped into its frame count
  Color color = Color::White();   // tint multiplied into every pixel (the part's material)
  bool flipX = false;             // mirrors the sprite, on top of a negative x scale
  int sortingOrder = 0;           // breaks ties at equal depth: higher is drawn later
  Handle<Animator> animator;      // when set, its current clip picks the sheet and the frame
  std::string sheetPrefix;        // put before the clip's sheet name ("fighter/cloth/")

 private:
  mutable const void* namedClip_ = nullptr;  // the clip whose sheet name is in namedSheet_
  mutable std::string namedSheet_;           // sheetPrefix + that clip's sheet, made once per clip
};

}  // namespace engine
