#include "core/SceneController.h"

#include "core/LongLived.h"
#include "engine/Log.h"

void SceneController::Awake() { ClaimLongLived(Instance, this); }

void SceneController::OnDestroy() { ReleaseLongLived(Instance, this); }

void SceneController::OnApplicationPause(bool paused) {
  engine::Debug::Log("{}", paused ? "Application Paused" : "Application Resumed");
}
