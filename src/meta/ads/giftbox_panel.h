#pragma once

#include "framework/singleton.h"

namespace sb {

class Label;
class Tween;

// The pulsing gift box that offers a rewarded video to a player who has run out of gold.
class KyGiftboxPanel final : public ManualSingletonMono<KyGiftboxPanel> {
public:
    void Awake() override;
    void OnClick(GameObject& clicked) override;

    void ShowGiftbox();
    void HideGiftbox();

    Ref<GameObject> Giftbox;
    Ref<Label> GoldRewardLabel;
    bool isShowing = false;

private:
    Ref<Tween> tweener_;
};

}  // namespace sb
