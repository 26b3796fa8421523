/*
 * Plays the part of an ads service with views from the game. A banner is loaded hidden, then shown
 * and hidden on request, while TipRotation changes its tip. For a video, the caller gets this
 * object as AdContent when one is ready, and Show opens a view whose Clip component runs the
 * countdown and reports the result. Times are real time, so game time does not affect them.
 */
#include "platform/stand_ins/house_ads.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/devices/display.h"
#include "engine/ui/label.h"
#include "engine/ui/overlay.h"
#include "engine/ui/sprite.h"
#include "platform/stand_ins/view.h"

namespace sb {
namespace {

constexpr std::string_view kBannerPlacement = "banner";
// The video that the player asks for, and so is never held back.
constexpr std::string_view kRewardedPlacement = "rewardedVideo";
constexpr float kBannerMargin = 6;
constexpr float kSecondsPerTip = 12;
constexpr double kClipSeconds = 5;

// Shows its object's children one at a time, going on from where it was last switched off.
class TipRotation final : public Component {
public:
    void OnEnable() override { StartRoutine(Rotate()); }

private:
    Routine Rotate() {
        while (!Object().Children().empty()) {
            // With three tips and shown_ at 4, the tip at index 1 is due and shown_ becomes 5. The
            // loop's condition keeps the division from being by zero.
            const GameObject* due = Object().Children()[shown_++ % Object().Children().size()];
            for (GameObject* tip : Object().Children()) tip->SetActive(tip == due);
            co_await Seconds(kSecondsPerTip);
        }
    }

    std::size_t shown_ = 0;
};

// Plays to its end or is skipped, and says which.
class Clip final : public Overlay {
public:
    explicit Clip(std::function<void(ShowResult)> onFinish) : onFinish_(std::move(onFinish)) {}

    void Awake() override {
        countdown_ = PartOf(Object(), "Countdown").Get<Label>();
        progress_ = PartOf(Object(), "Progress").Get<Slider>();
        // Fills in the label and slider at once, which needs both references set above.
        Update();
    }

    void Update() override {
        const double played = Time::RealTime() - startedAt_;
        if (played >= kClipSeconds) return Finish(ShowResult::Finished);
        // Rounds up, so the count runs from 5 to 1 and does not show 0: after 1.2 seconds it reads
        // 4, with the slider at 0.24.
        countdown_->SetText(std::to_string(std::lround(std::ceil(kClipSeconds - played))));
        progress_->SetValue(static_cast<float>(played / kClipSeconds));
    }

    void OnClick(GameObject& clicked) override {
        if (clicked.Name() == "BtnSkip") Finish(ShowResult::Skipped);
    }

    void OnBack() override { Finish(ShowResult::Skipped); }

private:
    void Finish(ShowResult result) {
        Object().DestroyImmediate();
        onFinish_(result);
    }

    std::function<void(ShowResult)> onFinish_;
    double startedAt_ = Time::RealTime();
    Ref<Label> countdown_;
    Ref<Slider> progress_;
};

}  // namespace

void HouseAds::Initialize(Side side, std::string_view /*appId*/, bool /*testMode*/) {
    initialized_.insert(side);
}

// The banner counts as ready once its view exists, even while hidden.
bool HouseAds::IsReady(std::string_view placement) {
    return placement == kBannerPlacement ? banner_ != nullptr : HasVideo(placement);
}

// With an interval of 180 seconds, a clip begun at 100 holds back the next until 280, except for
// the rewarded placement. Nothing here resets clip_, so this relies on the Ref reading as null
// once the view is destroyed.
bool HouseAds::HasVideo(std::string_view placement) {
    const bool isDue = !lastClipAt_ || Time::RealTime() - *lastClipAt_ >= videoInterval_;
    return IsInitialized(Side::Video) && !clip_ && (isDue || placement == kRewardedPlacement);
}

void HouseAds::LoadBanner(std::string_view placement, Action onLoad, std::function<void(std::string_view)> onError) {
    if (!IsInitialized(Side::Banner) || placement != kBannerPlacement) return onError("no such banner");
    // A repeated load keeps the existing view and only reports success again.
    if (!banner_) {
        banner_ = OpenServiceView("HouseBanner");
        if (!banner_) return onError("the banner has no view");
        banner_->SetActive(false);
        PartOf(*banner_, "Tips").Add<TipRotation>();
    }
    onLoad();
}

void HouseAds::ShowBanner(std::string_view placement, Action onShow, Action onHide) {
    if (placement != kBannerPlacement || !banner_) return;
    GameObject& strip = PartOf(*banner_, "Strip");
    // Positions count from the screen's centre. On a screen 720 high, a strip 100 high sits at 310
    // - 6 = 304 above or below it. A change of banner position takes effect here, at the next
    // show.
    const float edge = (kScreenSize.y - strip.Get<Widget>()->size.y) / 2 - kBannerMargin;
    strip.SetLocalPosition({0, position_ == BannerPosition::TopCenter ? edge : -edge, 0});
    banner_->SetActive(true);
    onBannerHide_ = std::move(onHide);
    onShow();
}

void HouseAds::HideBanner(bool destroy) {
    if (!banner_) return;
    destroy ? banner_->DestroyImmediate() : banner_->SetActive(false);
    // The callback is taken out before it runs, so hiding twice calls it once, and a ShowBanner
    // made from inside it can store a new one.
    if (const Action onHide = std::exchange(onBannerHide_, nullptr)) onHide();
}

AdContent* HouseAds::GetPlacementContent(std::string_view placement) {
    return placement != kBannerPlacement && IsReady(placement) ? this : nullptr;
}

void HouseAds::Show(std::function<void(ShowResult)> onFinish) {
    // Checked again because another clip may have begun since GetPlacementContent gave out this
    // object.
    GameObject* view = clip_ ? nullptr : OpenServiceView("HouseClip");
    if (!view) return onFinish(ShowResult::Failed);
    clip_ = view;
    // Set for every clip that opens, rewarded ones too, so each restarts the interval. A failed
    // Show leaves it alone.
    lastClipAt_ = Time::RealTime();
    view->Add<Clip>(std::move(onFinish));
}

}  // namespace sb
