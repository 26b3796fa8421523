#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/pool.h"

namespace sb {

class GunPriceTag;
class KyPlayerController;
class Label;
class Sprite;
struct ConfigGunRecord;

// The controls round a seat's gun: previous and next gun, the bet, and the power-up meter.
class KyGunHudPanel final : public Component {
public:
    void Init();
    void UpdateUI();

    void SetBetLabel(int betMultiplier);
    // Steps the seat's bet on.
    void TurnBetLabel();
    void EnableBet() { SetBetEnabled(true); }
    void DisableBet() { SetBetEnabled(false); }

    // Through the normal guns, round and round.
    void SelectPrevGun() { SelectGun(-1); }
    void SelectNextGun() { SelectGun(1); }

    void UpdatePowerupBar(std::int64_t current, int total);

    void SpawnSwitchGunEffect();
    void DespawnSwitchGunEffect(GameObject& effect);

    void OnClick(GameObject& clicked) override;

    Ref<KyPlayerController> controller;
    // The bar's fill when the meter is full.
    float progressBarMax = 0.2f;
    Ref<GameObject> bet;
    Ref<Label> betLabel;
    Ref<GunPriceTag> priceTag;
    Ref<Sprite> progressBar;
    Ref<GameObject> touchArea;

private:
    void SetBetEnabled(bool enabled);
    void SelectGun(int step);

    std::span<const ConfigGunRecord> listGuns_;
    Ref<Pool> gunEffectPool_;
    const Template* effSwitchGunPrefab_ = nullptr;
};

}  // namespace sb
