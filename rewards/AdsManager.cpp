/*
 * Connects the ad service's callbacks to the one object that asked for the current video.
 * ShowRewardedADS stores the requester in temp and clears rewarded_; the service's events then
 * lead to Rewarded or Ended, which tell that requester how it went. The reward has to be reported
 * before the close, because Ended uses rewarded_ to tell a paid video from an abandoned one.
 */
#include "rewards/AdsManager.h"

#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "platform/AdService.h"
#include "platform/Settings.h"
#include "rewards/RewardedExample.h"

void AdsManager::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

// A missing service or an exception during start-up ends in the log, so the game goes on without
// ads.
void AdsManager::Start() {
  platform::AdService* service = platform::AdService::Current();
  if (!service) {
    engine::Debug::LogError("Ads: this build has no ad service; videos grant nothing");
    return;
  }
  try {
    service->ValidateIntegration();
    service->Init(platform::Settings::Current().GetString(kAppKeySetting));
  } catch (const std::exception& e) {
    // The key is an app id, but it stays out of the log all the same: the setting is named.
    engine::Debug::LogError("Ads: the ad service did not start ({}: {}); videos grant nothing", kAppKeySetting,
                            e.what());
  }
}

void AdsManager::OnEnable() {
  platform::AdService* service = platform::AdService::Current();
  if (!service) return;
  whileEnabled().Add(service->RewardedVideoRewarded, [this](engine::Object*, std::string p) { Rewarded(p); });
  whileEnabled().Add(service->RewardedVideoClosed, [this](engine::Object*, std::string p) { Ended(p); });
  whileEnabled().Add(service->RewardedVideoShowFailed, [this](engine::Object*, std::string p) { Ended(p); });
}

void AdsManager::OnApplicationPause(bool paused) {
  if (platform::AdService* service = platform::AdService::Current()) service->OnApplicationPause(paused);
}

// Each call replaces the previous requester. Without a service the requester hears at once that
// there is no reward, and showing_ is left alone.
void AdsManager::ShowRewardedADS(const std::string& name, RewardedExample* requester) {
  temp = requester;
  rewarded_ = false;
  platform::AdService* service = platform::AdService::Current();
  if (!service) {
    engine::Debug::LogError("Ads: the video \"{}\" is not shown: this build has no ad service", name);
    if (requester) requester->OnAdClosedWithoutReward();
    return;
  }
  // Set before the service is called, so that a failure reported during the call can still clear
  // it through Ended.
  showing_ = true;
  if (!service->IsRewardedVideoAvailable()) service->LoadRewardedVideo();
  service->ShowRewardedVideo(name);
}

void AdsManager::Rewarded(const std::string& placement) {
  RewardedExample* requester = temp.get();
  if (!requester) {
    engine::Debug::LogWarning("Ads: the video \"{}\" was watched, but no requester is left to reward", placement);
    return;
  }
  rewarded_ = true;
  requester->OnAdShowComplete();
}

void AdsManager::Ended(const std::string& /*placement*/) {
  showing_ = false;
  if (rewarded_) return;  // the close that follows a reward
  if (RewardedExample* requester = temp.get()) requester->OnAdClosedWithoutReward();
}
