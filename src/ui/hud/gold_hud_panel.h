#pragma once

#include "engine/tween/tween.h"
#include "gameplay/effects/collectibles.h"

namespace sb {

class KyPlayerController;
class Label;
class Sprite;

// The gold counter, where coins fly to, with its add-gold button and out-of-coin notice. It shows its seat's gold, or
// the profile's when it has no seat. Instance() is the first one of the scene.
class KyGoldHudPanel final : public ManualSingletonMono<KyGoldHudPanel>, public ICollectibleTarget {
public:
    // Counts to the present gold, if that has changed.
    void UpdateGold();
    // For seats that push their values instead.
    void UpdateUI(int gold, std::string_view name);
    void UpdateGoldForMultiplayer(int deltaGold);
    // Writes the label at once.
    void SetGold(int gold);

    // The gold that the next shot needs.
    void SetMinCoin(int minCoin) { minCoin_ = minCoin; }
    // Tells a player who cannot pay for a shot, and offers the ways to more gold.
    void StartOutOfCoinNotify();

    static void ShowShop();
    static void EnablePaymentResult(bool result);

    Vec3 GetTargetPos(std::string_view type) const override;
    void OnReachTarget(std::string_view type) override;

    void Awake() override;
    void OnClick(GameObject& clicked) override;

    Ref<KyPlayerController> controller;
    Ref<Label> goldLabel;
    Ref<Label> playerName;
    // Shows when a coin arrives, and springs to this scale.
    Ref<Sprite> coinOver;
    float coinWidth = 1;
    float coinHeight = 1;
    Ref<GameObject> coinAnchor;
    Ref<GameObject> outOfCoin;
    Ref<GameObject> btnAddGold;

private:
    void CountTo(int gold);
    void PulseAddGold();

    int uiTargetGold_ = -1;
    int uiCurGold_ = 0;
    int minCoin_ = 10;
    bool isFlicking_ = false;
    Ref<Tween> countTween_;
    Ref<Tween> coinOverTween_;
    RoutineHandle waitForOutOfCoin_;
};

// Flickers a seat's out-of-coin text for as long as it shows.
class KyMultiOutOfCoinFlick : public Component {
public:
    void OnEnable() override { StartRoutine(Flicker()); }

    Ref<Label> label;

protected:
    virtual void SetAlpha(float alpha);

private:
    Routine Flicker();
};

// The same, together with the plate behind the text.
class KyOutOfCoinFlick final : public KyMultiOutOfCoinFlick {
public:
    Ref<Sprite> sprite;

private:
    void SetAlpha(float alpha) override;
};

// In groups of three, and at least two digits: "05", "1,234,567".
std::string FormatGold(int gold);

}  // namespace sb
