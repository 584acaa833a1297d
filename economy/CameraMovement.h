#pragma once
// A camera dragged sideways with one finger or the mouse, between two limits, and held still
// while a menu panel is open: the world map's and the online battlefield's.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"

/// Sits on the scene's camera. Each frame the first touch drags the camera along x (touches that
/// began on the UI are left to the UI); `isMenuOpen` stops the drag.
class CameraMovement : public engine::Component {
 public:
  /// The camera of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline CameraMovement* Instance = nullptr;

  float speed = 60.0f;                 // drag factor: camera units per finger unit and second of game time
  std::array<float, 2> limits{0, 0};   // lowest and highest camera x
  engine::Vec3 diferrence{};           // finger movement of the current frame, world units
  bool isMenuOpen = false;             // a menu panel is open: no drag
  bool ismouseTouch = false;           // a drag is in progress
  engine::Vec2 startMousePos{};        // world point under the finger at the last drag step

  /// Marks a menu as open (true) or closed (false).
  void EnableDisableMove(bool isDisable);
  /// Shows `panel` when `isDisable` is true and hides it when false, then marks the menu flag.
  void EnableDisableMove(engine::GameObject* panel, bool isDisable);

  void Awake() override;
  /// One drag step of the first touch.
  void Update() override;

 private:
  /// One report of the dragging finger: a press starts the drag, a move pans, a lift ends it.
  void Step(const engine::Touch& touch);
  engine::Vec2 WorldUnder(engine::Vec2 canvasPoint) const;
};
