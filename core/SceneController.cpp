/*
 * Registers the controller as the app's long-lived instance and logs each pause and resume.
 */
#include "core/SceneController.h"

#include "engine/Log.h"
#include "engine/SceneInstance.h"

void SceneController::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

void SceneController::OnApplicationPause(bool paused) {
  engine::Debug::Log("{}", paused ? "Application Paused" : "Application Resumed");
}
