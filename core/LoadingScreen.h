#pragma once
// The loading screen: a scene loaded asynchronously behind a panel with a bar and a percentage.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

/// Loads a scene behind its panel. One per scene that loads another; the one created last is
/// `Instance`. It belongs to the scene being left and goes with it when the new one is active.
class LoadingScreen : public engine::Component {
 public:
  /// The loading screen created last.
  static inline LoadingScreen* Instance = nullptr;

  engine::Handle<engine::GameObject> loadingScreen;  // the panel shown while loading
  engine::Handle<engine::ui::Slider> slider;         // the progress bar
  engine::Handle<engine::ui::Text> text;             // the percentage
  /// Starts the asynchronous load of a scene; the world's scene manager when unset.
  std::function<std::shared_ptr<engine::AsyncOperation>(int)> startLoad;

  /// Shows the panel and loads scene `i` behind it, replacing the current scene. The panel is
  /// hidden when the load is done (or could not start).
  void levelLoad(int i);

  /// Shows load progress `p` (0 to 1; the engine holds at 0.9 until activation) as q = p / 0.9
  /// clamped to 0..1: the text q × 100 as a whole number and "%", the bar at q, and q in the
  /// debug log.
  void ShowProgress(float p);
  /// `percent` rounded to a whole number, a half to the even neighbour, followed by "%".
  static std::string FormatPercent(float percent);

  void Awake() override;

 private:
  engine::Routine LoadAsynchronously(int i);
};
