/*
 * Runs the banner and the videos on one ads device, with routines that wait until it is ready. A
 * loaded banner is shown if allowed, and both showing it and failing to load it plan a reload a
 * minute later, which keeps the cycle going. A video is shown once its placement is ready, and its
 * result decides whether gold is paid.
 */
#include "meta/ads/ads.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "meta/ads/giftbox_panel.h"
#include "meta/store/payment.h"
#include "shell/system.h"

namespace sb {
namespace {

constexpr float kBannerCheckSeconds = 1;
constexpr float kBannerReloadSeconds = 60;

AdsDevice& Service() {
    return Engine::Get().devices.ads;
}

// Banner and video are initialized separately, and a side that is unsupported or already set up is
// left alone.
void InitializeOnce(AdsDevice::Side side) {
    if (!Service().IsSupported(side) || Service().IsInitialized(side)) return;
    Service().Initialize(side, KySystem::Instance().AdsAppId, /*testMode=*/false);
}

// A member function as a callback for the service, which may keep it longer than the component lives.
template <class Owner, class... Args>
std::function<void(Args...)> Bind(Owner* owner, void (Owner::*member)(Args...)) {
    return [target = Ref<Owner>(owner), member](Args... args) {
        if (target) (target.Get()->*member)(args...);
    };
}

}  // namespace

void ExternalServices::Init() {
    KyAdsBanner::Instance().Init();
    KyAdsVideo::Instance().Init();
}

void KyAdsBanner::Init() {
    InitializeOnce(AdsDevice::Side::Banner);
    Service().SetBannerPosition(AdsDevice::BannerPosition::TopCenter);
    StartRoutine(LoadBannerWhenAdsReady());
}

void KyAdsBanner::Show() {
    // Set before the routine starts, since the routine gives up as soon as it finds this false.
    isAbleToShow = true;
    StartRoutine(ShowBannerWhenReady());
}

void KyAdsBanner::Hide(bool destroy) {
    if (!isAbleToShow) return;
    Service().HideBanner(destroy);
    isAbleToShow = false;
}

Routine KyAdsBanner::LoadBannerWhenAdsReady() {
    while (!Service().IsReady()) co_await Seconds(kBannerCheckSeconds);
    Service().LoadBanner(bannerId, Bind(this, &KyAdsBanner::OnLoadBannerSuccess),
                         Bind(this, &KyAdsBanner::OnLoadBannerFail));
}

Routine KyAdsBanner::ShowBannerWhenReady() {
    while (isAbleToShow && !Service().IsReady(bannerId)) co_await Seconds(kBannerCheckSeconds);
    // The wait also ends when Hide clears the flag, so being here does not mean that the banner is
    // ready.
    if (!isAbleToShow) co_return;
    Service().ShowBanner(bannerId, Bind(this, &KyAdsBanner::OnShow), Bind(this, &KyAdsBanner::OnHide));
}

Routine KyAdsBanner::ReloadBanner() {
    co_await Seconds(kBannerReloadSeconds);
    // The load reports through its callbacks, and those plan the next reload.
    StartRoutine(LoadBannerWhenAdsReady());
}

// In place of any that is planned: each reload leads to the next, so every visit to the table would add a round.
void KyAdsBanner::PlanReload() {
    reload_.Stop();
    reload_ = StartRoutine(ReloadBanner());
}

void KyAdsVideo::Init() {
    InitializeOnce(AdsDevice::Side::Video);
}

bool KyAdsVideo::IsVideoReady() const {
    return Service().IsReady(videoId);
}

bool KyAdsVideo::IsRewardedVideoReady() const {
    return Service().IsReady(rewardedVideoId);
}

// The name is taken by value because the routine goes on after its caller has returned.
Routine KyAdsVideo::WaitForAd(std::string placement) {
    while (!Service().IsReady(placement)) co_await NextFrame();
    if (AdContent* ad = Service().GetPlacementContent(placement)) ad->Show(Bind(this, &KyAdsVideo::HandleShowResult));
}

// Serves both placements, so either video pays the same GoldRewarded. A failed or skipped one
// returns before the payment.
void KyAdsVideo::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Failed) return Log::Error("Video failed to show.");
    if (result == ShowResult::Skipped) return Log::Warning("Video was skipped.");

    Log::Info("Video completed. User rewarded {} credits.", GoldRewarded);
    ConfirmVideoReward(GoldRewarded, [] {
        // The panel may not exist in the current scene, and the box is put away in single play
        // only.
        KyGiftboxPanel* panel = KyGiftboxPanel::Instance();
        if (panel && KySystem::GetCurrentPlayerMode() == KyPlayerMode::Single) panel->HideGiftbox();
    });
}

}  // namespace sb
