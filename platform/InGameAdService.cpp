/*
 * Runs rewarded videos as a small state machine over three flags: started, loaded and playing.
 * Init sets the first two, showing a video trades loaded for playing, and the screen's callback
 * clears playing through Ended. Outcomes go through Deliver, which posts them to the current
 * world's main thread, so listeners are not called from inside ShowRewardedVideo or Ended.
 */
#include "platform/InGameAdService.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "platform/VideoScreen.h"

namespace platform {

namespace {

constexpr std::size_t kKeyLength = 9;

}  // namespace

bool InGameAdService::IsValidKey(const std::string& appKey) {
  // Both the length and each character count: "12345abcd" passes, while "12345ABCD" and "12345abc"
  // do not.
  return appKey.size() == kKeyLength &&
         std::all_of(appKey.begin(), appKey.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void InGameAdService::ValidateIntegration() {
  engine::Debug::Log("Ads: the game's own rewarded videos; {}, {}", started_ ? "started" : "not started yet",
                     VideoScreen::Instance ? "a video screen is there" : "no video screen yet");
}

void InGameAdService::Init(const std::string& appKey) {
  // Thrown before any flag changes, so a bad key leaves the state as it was.
  if (!IsValidKey(appKey)) throw AdServiceError("the application key is not 9 lowercase hexadecimal characters");
  started_ = true;
  loaded_ = true;
}

bool InGameAdService::IsRewardedVideoAvailable() const { return started_ && loaded_ && !playing_; }

void InGameAdService::LoadRewardedVideo() {
  if (!started_) {
    engine::Debug::LogError("Ads: no video is loaded: the ad service has not started");
    return;
  }
  loaded_ = true;
}

void InGameAdService::ShowRewardedVideo(const std::string& placement) {
  // The first reason that applies is reported. Showing a video clears loaded_, so playing_ is
  // tested before it; otherwise a second request during a video could be put down to a missing
  // load.
  const char* refused = !started_                 ? "the ad service has not started"
                        : !VideoScreen::Instance  ? "this scene has no video screen"
                        : playing_                ? "another video is playing"
                        : !loaded_                ? "no video is loaded"
                                                  : nullptr;
  if (refused) {
    engine::Debug::LogError("Ads: the video \"{}\" is not shown ({}); it grants nothing", placement, refused);
    Deliver(RewardedVideoShowFailed, placement);
    return;
  }
  // The flags change before Play, so that an end reported from within Play is not overwritten
  // afterwards.
  loaded_ = false;
  playing_ = true;
  // The placement is captured by copy, because the callback may run after the caller's string is
  // gone.
  VideoScreen::Instance->Play(placement, [this, placement](bool watched) { Ended(placement, watched); });
}

void InGameAdService::Ended(const std::string& placement, bool watched) {
  playing_ = false;
  engine::Debug::Log("Ads: the video \"{}\" {}", placement, watched ? "was watched to the end" : "was closed early");
  // The reward is posted ahead of the close; a video closed early posts the close alone.
  if (watched) Deliver(RewardedVideoRewarded, placement);
  Deliver(RewardedVideoClosed, placement);
}

void InGameAdService::OnApplicationPause(bool paused) {
  if (VideoScreen::Instance) VideoScreen::Instance->SetPaused(paused);
}

void InGameAdService::Deliver(engine::Event<std::string>& event, const std::string& placement) {
  engine::World* world = engine::World::Current();
  // Without a running world there is no task queue to post to, so the event is logged and dropped.
  if (!world) {
    engine::Debug::LogError("Ads: no world runs to hear the video \"{}\"", placement);
    return;
  }
  // The event may be gone with the service by the time the task runs: hold its life token.
  world->mainThread().Post([&event, life = event.LifeToken(), placement] {
    if (!life.expired()) event.Raise(nullptr, placement);
  });
}

}  // namespace platform
