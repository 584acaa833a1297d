#pragma once
// The long-lived scene controller: the build's store flag and the pause and resume log lines.
#include "engine/Component.h"

/// Lives for the whole app, one copy. Writes "Application Paused" / "Application Resumed" to
/// the debug log when the app loses or regains the focus.
class SceneController : public engine::Component {
 public:
  /// The controller; set by the first copy.
  static inline SceneController* Instance = nullptr;

  bool isAltStore = false;  // the build for the alternative app store (no rating mission or store-page reward)

  void Awake() override;
  void OnApplicationPause(bool paused) override;
};
