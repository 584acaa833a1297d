#pragma once
// The game's own rewarded "video": a full-screen card that plays for a few seconds of real time.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/VideoScreen.h"

/// The scene's video screen. A video shows `panel` over everything, stops the game's time while
/// it plays (the time scale comes back as it was), counts the seconds left down in real time
/// ("5", "4", ...) and animates the card: the gradient's colours drift, the coin turns and
/// circles, the title breathes. Played to the end it reports the video watched; "Close" ends it
/// early, unwatched. The count holds while the app is in the background.
class VideoPanel : public engine::Component, public platform::VideoScreen {
 public:
  engine::Handle<engine::GameObject> panel;                   // shown while a video plays
  engine::Handle<engine::ui::Text> countdownTxt;              // the whole seconds left
  engine::Handle<engine::ui::Button> closeButton;             // ends the video early
  engine::Handle<engine::ui::RectTransform> coin;             // turns and circles
  engine::Handle<engine::ui::RectTransform> title;            // breathes
  std::vector<engine::Handle<engine::ui::Image>> bands;       // the gradient, top to bottom
  double seconds = 5.0;                                       // real seconds of one video
  engine::Vec2 circle{260.0f, 70.0f};                         // the coin's path, px either way

  void Play(const std::string& placement, std::function<void(bool watched)> ended) override;
  void SetPaused(bool paused) override;
  /// Ends the video now, unwatched.
  void Close();
  bool IsPlaying() const { return playing_; }
  /// Real seconds left of the video that plays.
  double SecondsLeft() const { return playing_ ? seconds - elapsed_ : 0.0; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Animate();
  void End(bool watched);

  bool playing_ = false;                     // a video is on the screen
  bool paused_ = false;                      // the app is in the background
  double elapsed_ = 0.0;                     // real seconds played
  float savedTimeScale_ = 1.0f;              // the game's time scale before the video
  engine::Vec2 coinHome_{};                  // the coin's place in the middle of its path
  std::function<void(bool watched)> ended_;  // told once when the video ends
};
