/*
 * Plays a timed card and reports whether it was watched to the end. Play freezes the game's time
 * and keeps the callback, Update counts real time and redraws through Animate, and each way of
 * ending goes through End, which restores the time scale and reports once. The playing_ flag makes
 * Close, Update and OnDestroy do nothing between videos.
 */
#include "rewards/VideoPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/Time.h"

namespace {

using engine::Color;

// The gradient drifts between a dusk and a dawn sky.
constexpr Color kDuskTop = Color::Rgb(60, 30, 110);
constexpr Color kDuskBottom = Color::Rgb(230, 120, 60);
constexpr Color kDawnTop = Color::Rgb(30, 90, 160);
constexpr Color kDawnBottom = Color::Rgb(240, 200, 90);
constexpr double kCoinTurnsPerSecond = 0.8;
constexpr double kCircleSeconds = 2.5;  // one round of the coin's path

// Blends from `a` at t = 0 to `b` at t = 1; the result is opaque whatever the alpha of the inputs.
Color Mix(Color a, Color b, float t) {
  return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t), 1.0f};
}

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

void VideoPanel::Awake() { engine::PublishInstance(platform::VideoScreen::Instance, this); }

void VideoPanel::Start() {
  if (engine::ui::Button* b = closeButton.get()) whileAlive().Add(b->onClick, [this] { Close(); });
  // Read before any video moves the coin: Animate circles round this point and End puts the coin
  // back on it.
  if (engine::ui::RectTransform* c = coin.get()) coinHome_ = c->anchoredPosition;
}

void VideoPanel::Play(const std::string& placement, std::function<void(bool watched)> ended) {
  // Must come before the new state is stored: it reports to the old callback and restores the time
  // scale, so that savedTimeScale_ below takes the game's own scale and not the video's 0.
  if (playing_) End(false);  // one video at a time
  engine::Debug::Log("Ads: playing the video \"{}\"", placement);
  ended_ = std::move(ended);
  playing_ = true;
  elapsed_ = 0.0;
  savedTimeScale_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0.0f);  // the game waits behind the video
  if (engine::GameObject* p = panel.get()) p->SetActive(true);
  else engine::Debug::LogError("Video panel: no panel to show on {}", gameObject().name());
  Animate();
}

void VideoPanel::SetPaused(bool paused) { paused_ = paused; }

void VideoPanel::Close() {
  if (playing_) End(false);
}

void VideoPanel::Update() {
  if (!playing_) return;
  // Unscaled time is needed because the scale is 0 during a video; scaled time would stand still
  // and the video would never end.
  if (!paused_) elapsed_ += engine::Time::unscaledDeltaTime();
  if (elapsed_ >= seconds) {
    End(true);
    return;
  }
  Animate();
}

void VideoPanel::OnDestroy() {
  // The scene goes while a video plays: it ends unwatched, and the game's time comes back.
  if (playing_) End(false);
}

void VideoPanel::Animate() {
  const double t = elapsed_;
  // Rounding up shows a started second as whole: with 5 seconds, t = 0.2 gives "5" and t = 4.5
  // gives "1".
  if (engine::ui::Text* c = countdownTxt.get()) c->text = std::to_string(static_cast<int>(std::ceil(seconds - t)));
  const float drift = static_cast<float>(0.5 + 0.5 * std::sin(t * 1.3));
  const Color top = Mix(kDuskTop, kDawnTop, drift);
  const Color bottom = Mix(kDuskBottom, kDawnBottom, drift);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // Runs from 0 at the first band to 1 at the last; a lone band takes 0, which avoids a division
    // by zero.
    const float along = bands.size() > 1 ? static_cast<float>(i) / static_cast<float>(bands.size() - 1) : 0.0f;
    if (engine::ui::Image* band = bands[i].get()) band->color = Mix(top, bottom, along);
  }
  if (engine::ui::RectTransform* c = coin.get()) {
    // A coin seen edge-on and face-on by turns, on an oval path round the middle.
    const double turn = std::cos(t * kCoinTurnsPerSecond * kTwoPi);
    // The floor of 0.08 keeps a thin edge visible when the cosine passes zero.
    c->scale = {static_cast<float>(std::max(0.08, std::abs(turn))), 1.0f};
    const double round = t / kCircleSeconds * kTwoPi;
    // With the default circle the offset from home is (0, -70) at t = 0 and (260, 0) at 0.625 s, a
    // quarter of the round.
    c->anchoredPosition = {coinHome_.x + circle.x * static_cast<float>(std::sin(round)),
                           coinHome_.y - circle.y * static_cast<float>(std::cos(round))};
  }
  if (engine::ui::RectTransform* l = title.get()) {
    const float breath = 1.0f + 0.06f * static_cast<float>(std::sin(t * 3.0));
    l->scale = {breath, breath};
  }
}

void VideoPanel::End(bool watched) {
  playing_ = false;
  paused_ = false;
  if (engine::GameObject* p = panel.get()) p->SetActive(false);
  engine::Time::SetTimeScale(savedTimeScale_);
  if (engine::ui::RectTransform* c = coin.get()) c->anchoredPosition = coinHome_;
  // Moved out before the call, so a callback that starts another video through Play does not have
  // its new callback wiped.
  std::function<void(bool)> ended = std::move(ended_);
  ended_ = nullptr;
  if (ended) ended(watched);
}
