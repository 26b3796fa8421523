#pragma once

#include <functional>
#include <string_view>

namespace sb {

enum class ShowResult { Failed, Skipped, Finished };

// A video that a placement has to offer.
class AdContent {
public:
    virtual ~AdContent() = default;

    virtual void Show(std::function<void(ShowResult)> onFinish) = 0;
};

// The platform's ads service. Callbacks come on the main thread, at once or later; bind them through a Ref.
class AdsDevice {
public:
    // Each is set up by itself.
    enum class Side { Banner, Video };
    enum class BannerPosition { TopCenter, BottomCenter };
    using Action = std::function<void()>;

    virtual ~AdsDevice() = default;

    virtual bool IsSupported(Side side) = 0;
    virtual bool IsInitialized(Side side) = 0;
    virtual void Initialize(Side side, std::string_view appId, bool testMode) = 0;

    // Whether ads can be loaded at all.
    virtual bool IsReady() = 0;
    // Whether that placement can be shown now.
    virtual bool IsReady(std::string_view placement) = 0;

    virtual void SetBannerPosition(BannerPosition position) = 0;
    // Calls exactly one of the two.
    virtual void LoadBanner(std::string_view placement, Action onLoad,
                            std::function<void(std::string_view message)> onError) = 0;
    virtual void ShowBanner(std::string_view placement, Action onShow, Action onHide) = 0;
    // A destroyed banner must be loaded again.
    virtual void HideBanner(bool destroy) = 0;

    // Null when the placement has no video. Use it at once.
    virtual AdContent* GetPlacementContent(std::string_view placement) = 0;
};

// A platform without one.
class NoAds final : public AdsDevice {
public:
    bool IsSupported(Side) override { return false; }
    bool IsInitialized(Side) override { return false; }
    void Initialize(Side, std::string_view, bool) override {}
    bool IsReady() override { return false; }
    bool IsReady(std::string_view) override { return false; }
    void SetBannerPosition(BannerPosition) override {}
    void LoadBanner(std::string_view, Action, std::function<void(std::string_view)> onError) override {
        onError("ads are not supported");
    }
    void ShowBanner(std::string_view, Action, Action) override {}
    void HideBanner(bool) override {}
    AdContent* GetPlacementContent(std::string_view) override { return nullptr; }
};

}  // namespace sb
