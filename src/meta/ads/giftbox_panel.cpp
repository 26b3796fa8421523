/*
 * Shows and hides the pulsing gift box, and asks KyAdsVideo for the rewarded video when it is
 * tapped. isShowing makes repeated calls to show or hide harmless.
 */
#include "meta/ads/giftbox_panel.h"

#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "meta/ads/ads.h"

namespace sb {
namespace {

constexpr Vec3 kPulseScale{1.25f, 1.25f, 1};
constexpr float kPulseSeconds = 0.5f;

}  // namespace

void KyGiftboxPanel::Awake() {
    ManualSingletonMono::Awake();
    Giftbox->SetActive(false);
    // Read from the same field that the payment uses, so the label and the reward agree.
    GoldRewardLabel->SetText("+" + std::to_string(KyAdsVideo::Instance().GoldRewarded));
}

void KyGiftboxPanel::OnClick(GameObject& clicked) {
    if (clicked.Name() == "Giftbox") KyAdsVideo::Instance().ShowRewardVideo();
}

void KyGiftboxPanel::ShowGiftbox() {
    if (isShowing) return;
    // The last pulse may have been cut off halfway, and the new one must start from normal size.
    Giftbox->SetLocalScale(Vec3(1));
    tweener_ = Tween::ScaleTo(*this, *Giftbox, kPulseScale, kPulseSeconds)
                   .Loops(Tween::kForever, Tween::Loop::PingPong)
                   .OnComplete([this] { Giftbox->SetLocalScale(Vec3(1)); });
    isShowing = true;
    Giftbox->SetActive(true);
}

void KyGiftboxPanel::HideGiftbox() {
    if (!isShowing) return;
    Giftbox->SetActive(false);
    isShowing = false;
    if (tweener_) tweener_->Kill();
}

}  // namespace sb
