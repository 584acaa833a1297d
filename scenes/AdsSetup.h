#pragma once
// The rewarded videos of the start scene: the long-lived ad manager, the scene's requester, its
// video panel and the links of the three placements.
class VideoPanel;

namespace engine {
class World;
}  // namespace engine

namespace scenes {

class BackKey;

/// Creates the long-lived AdsManager (it starts the ad service with the setting "adAppKey").
void BuildAdsManager(engine::World& w);

/// Builds the scene's RewardedExample and its video panel (a canvas over every other one:
/// the gradient card with the coin and the title, the countdown and "Close"), and links the
/// bank's video ("Bank10"), the coin shop's video pack ("coin500") and the wall's second chance
/// ("fullWallHealth") to the requester.
/// The back key closes a playing video first.
VideoPanel* BuildRewardedVideos(engine::World& w, BackKey& back);

}  // namespace scenes
