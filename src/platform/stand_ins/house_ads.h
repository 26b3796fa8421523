#pragma once

#include <optional>
#include <set>

#include "engine/core/ref.h"
#include "engine/devices/ads_device.h"

namespace sb {

class GameObject;

// Stands in for an ads service, with the game's own material. The banner is the view "HouseBanner", which shows the
// children of its "Tips" in turn. Every other placement plays the view "HouseClip" for five seconds, with its
// "Countdown" label and "Progress" slider, unless "BtnSkip" ends it. As a real service, it has a video ready only so
// often: one at a time, and the next that the player did not ask for once `videoInterval` seconds of real time have
// passed since the last began. The gift box's video, which the player asks for, is ready whenever none plays.
class HouseAds final : public AdsDevice, private AdContent {
public:
    explicit HouseAds(double videoInterval) : videoInterval_(videoInterval) {}

    bool IsSupported(Side /*side*/) override { return true; }
    bool IsInitialized(Side side) override { return initialized_.contains(side); }
    void Initialize(Side side, std::string_view appId, bool testMode) override;

    bool IsReady() override { return !initialized_.empty(); }
    bool IsReady(std::string_view placement) override;

    void SetBannerPosition(BannerPosition position) override { position_ = position; }
    void LoadBanner(std::string_view placement, Action onLoad, std::function<void(std::string_view)> onError) override;
    void ShowBanner(std::string_view placement, Action onShow, Action onHide) override;
    void HideBanner(bool destroy) override;

    AdContent* GetPlacementContent(std::string_view placement) override;

private:
    bool HasVideo(std::string_view placement);
    void Show(std::function<void(ShowResult)> onFinish) override;

    std::set<Side> initialized_;
    BannerPosition position_ = BannerPosition::BottomCenter;
    Ref<GameObject> banner_;
    Action onBannerHide_;
    Ref<GameObject> clip_;
    const double videoInterval_;
    std::optional<double> lastClipAt_;
};

}  // namespace sb
