#pragma once

#include <string>

#include "engine/devices/ads_device.h"
#include "framework/singleton.h"

// The game's use of the ads service. These three live for the whole run.
namespace sb {

class ExternalServices final : public SingletonMono<ExternalServices> {
public:
    void Init();
};

// Keeps a banner loaded, and on screen while the game allows one.
class KyAdsBanner final : public SingletonMono<KyAdsBanner> {
public:
    static constexpr std::string_view bannerId = "banner";

    void Init();
    void Show();
    void Hide(bool destroy);

    void OnLoadBannerSuccess() { StartRoutine(ShowBannerWhenReady()); }
    void OnLoadBannerFail(std::string_view /*message*/) { PlanReload(); }
    void OnShow() { PlanReload(); }
    void OnHide() {}

    bool isAbleToShow = false;

private:
    Routine LoadBannerWhenAdsReady();
    Routine ShowBannerWhenReady();
    Routine ReloadBanner();
    void PlanReload();

    RoutineHandle reload_;
};

// The video between seasons and the one behind the gift box. Either pays when it is watched to its end.
class KyAdsVideo final : public SingletonMono<KyAdsVideo> {
public:
    void Init();
    bool IsVideoReady() const;
    bool IsRewardedVideoReady() const;
    void ShowVideo() { StartRoutine(WaitForAd(videoId)); }
    void ShowRewardVideo() { StartRoutine(WaitForAd(rewardedVideoId)); }

    // Shows the placement's video as soon as it is ready, however long that takes.
    Routine WaitForAd(std::string placement);
    void HandleShowResult(ShowResult result);

    std::string videoId = "video";
    std::string rewardedVideoId = "rewardedVideo";
    int GoldRewarded = 50;
};

// Allows the banner while single play lasts.
class SingleSceneController final : public Component {
public:
    void Start() override { KyAdsBanner::Instance().Show(); }
};

}  // namespace sb
