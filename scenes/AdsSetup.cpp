/*
 * Builds the rewarded videos' objects and connects the places that offer them. BuildRewardedVideos
 * creates the requester and a video panel on a canvas of its own, registers the back key, and sets
 * three links that lead the bank, the coin shop and the battle into Request. The requester needs
 * the ad manager to show anything, and that one comes from BuildAdsManager.
 */
#include "scenes/AdsSetup.h"

#include <string>

#include "art/Art.h"
#include "battle/GameManager.h"
#include "economy/BankGUI.h"
#include "economy/BuyCoin.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "rewards/AdsManager.h"
#include "rewards/RewardedExample.h"
#include "rewards/VideoPanel.h"
#include "scenes/BackKey.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using namespace engine::ui;
using Reward = RewardedExample::RewardType;

constexpr int kVideoSortingOrder = 1100;  // over every other canvas, the loading screen too
constexpr int kBands = 54;                // the gradient's bands, 20 px each

// Asks the scene's requester for a video of `type`, with the button that waits for it if any.
void Request(Reward type, Button* button = nullptr) {
  // Looked up when a video is asked for, so the links set below hold no pointer to a requester;
  // without one the request is logged and dropped.
  RewardedExample* requester = RewardedExample::Instance;
  if (!requester) engine::Debug::LogError("Rewarded videos: this scene has no requester");
  else if (button) requester->ShowRewarded(type, button);
  else requester->ShowRewarded(type);
}

void BuildCard(engine::World& w, GameObject* screen, VideoPanel& video) {
  const float band = kCanvasHeight / static_cast<float>(kBands);
  for (int i = 0; i < kBands; ++i) {
    // Each band is a pixel taller than its step, so neighbours overlap and rounding leaves no seam
    // between them.
    Image* b = Box(w, screen, {0, band * static_cast<float>(i), kCanvasWidth, band + 1}, art::kWhite, ImageType::Simple);
    b->raycastTarget = false;
    // Stored from top to bottom, since VideoPanel::Animate takes a band's index as its place in
    // the gradient.
    video.bands.emplace_back(b);
  }
  Text* title = Label(w, screen, {}, "Wallguard", 120, TextAnchor::MiddleCenter, kPaper);
  title->fontStyle = FontStyle::Bold;
  // Gives the title its real place and size, as the rectangle passed to Label is empty.
  RectOf(title->gameObject())->Place({0.5f, 0.5f}, {0, -300}, {1000, 160});
  video.title = RectOf(title->gameObject());

  Image* coin = Icon(w, screen, {}, art::kCoin);
  coin->preserveAspect = false;  // it turns by narrowing
  // VideoPanel::Start reads this place as the middle of the coin's path, so it has to be set
  // before then.
  RectOf(coin->gameObject())->Place({0.5f, 0.5f}, {0, 60}, {300, 300});
  video.coin = RectOf(coin->gameObject());

  Label(w, screen, {360, 880, 1200, 90}, "Watch to the end for your reward", 48, TextAnchor::MiddleCenter, kPaper)
      ->fontStyle = FontStyle::Bold;
}

}  // namespace

void BuildAdsManager(engine::World& w) { w.CreateObject("AdsManager")->AddComponent<AdsManager>(); }

VideoPanel* BuildRewardedVideos(engine::World& w, BackKey& back) {
  w.CreateObject("RewardedExample")->AddComponent<RewardedExample>();

  GameObject* canvas = CreateWidget(w, "Video", nullptr);
  canvas->AddComponent<Canvas>()->sortingOrder = kVideoSortingOrder;
  // The component sits on the canvas and not on the screen below it, because End hides the screen
  // and the component has to stay active for the next video.
  auto* video = canvas->AddComponent<VideoPanel>();
  GameObject* screen = Overlay(w, canvas, "VideoScreen");  // takes every touch while it shows
  video->panel = screen;
  BuildCard(w, screen, *video);

  Image* clock = Box(w, screen, {1690, 40, 190, 120}, art::kPanel);
  clock->raycastTarget = false;
  Text* count = Number(w, &clock->gameObject(), {0, 0, 190, 120}, 72, TextAnchor::MiddleCenter);
  count->fontStyle = FontStyle::Bold;
  video->countdownTxt = count;
  video->closeButton = MenuButton(w, screen, {40, 40, 260, 110}, "Close");

  // A handle, not a bare pointer, so that the back key's action does nothing once the panel is
  // gone.
  Handle<VideoPanel> closes(video);
  back.Add(screen, [closes] {
    if (closes) closes->Close();
  });

  BankGUI::links().showRewarded = [] { Request(Reward::Bank10); };
  // Only the coin shop passes its button, which stays off until the video ends; the other two
  // links ask without one.
  BuyCoin::links().showRewarded = [](Button* button) { Request(Reward::coin500, button); };
  GameManager::links().showWallVideo = [] { Request(Reward::fullWallHealth); };
  return video;
}

}  // namespace scenes
