/*
 * Pans the camera along x by the distance the finger has moved in world space. Update picks the
 * finger and passes its reports to Step, which carries the drag from frame to frame: a press
 * stores the anchor point, a move measures against it and renews it, and a lift releases it.
 */
#include "economy/CameraMovement.h"

#include "engine/Input.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"

void CameraMovement::EnableDisableMove(bool isDisable) { isMenuOpen = isDisable; }

void CameraMovement::EnableDisableMove(engine::GameObject* panel, bool isDisable) {
  if (panel) panel->SetActive(isDisable);
  EnableDisableMove(isDisable);
}

void CameraMovement::Awake() { engine::PublishInstance(Instance, this); }

engine::Vec2 CameraMovement::WorldUnder(engine::Vec2 canvasPoint) const {
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return {};
  engine::Vec3 p = cam->ScreenToWorld(canvasPoint);
  return {p.x, p.y};
}

void CameraMovement::Update() {
  if (isMenuOpen || engine::Input::touchCount() == 0) return;
  // Only the first finger drags. Within one frame it may be reported more than once (held, then
  // lifted; pressed and lifted): its reports are taken in order.
  const int finger = engine::Input::GetTouch(0).fingerId;
  if (engine::ui::UISystem::IsTouchConsumed(finger)) return;
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.fingerId == finger) Step(touch);
}

void CameraMovement::Step(const engine::Touch& touch) {
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      if (!ismouseTouch) {
        startMousePos = WorldUnder(touch.position);
        ismouseTouch = true;
      }
      break;
    case engine::TouchPhase::Moved: {
      // Without a recorded press there is no anchor to measure from, as when the press came while
      // a menu was open.
      if (!ismouseTouch) break;
      engine::Vec2 now = WorldUnder(touch.position);
      diferrence = {now.x - startMousePos.x, now.y - startMousePos.y, 0.0f};
      engine::Vec3 at = transform().position();
      // The camera moves against the finger, so the scene appears to follow it. At speed 60 and a
      // frame of 0.02 s, a finger movement of 0.5 to the right shifts the camera 0.6 to the left.
      float x = at.x - diferrence.x * engine::Time::deltaTime() * speed;
      if (x < limits[0]) x = limits[0];
      else if (x > limits[1]) x = limits[1];
      transform().SetPosition({x, at.y, at.z});
      // The camera has moved, so the same finger position now lies over another world point.
      // Keeping the earlier point would count the camera's own shift as finger movement in the
      // next step.
      startMousePos = WorldUnder(touch.position);
      break;
    }
    case engine::TouchPhase::Ended:
      ismouseTouch = false;
      break;
    default:
      break;
  }
}
