#pragma once

#include "engine/tween/tween.h"
#include "gameplay/effects/collectibles.h"

namespace sb {

class KyPlayerController;
class Label;

// The buttons of a seat's three special weapons, where dropped ones fly to. A weapon that cannot be used is hidden.
class KySkillPanel final : public Component, public ICollectibleTarget {
public:
    void SetLightningGun(int counter);
    void SetNukeGun(int counter);
    void SetPowerupGun(bool enable);
    void EnableSkillButton(bool enable);

    Vec3 GetTargetPos(std::string_view type) const override;
    void OnReachTarget(std::string_view type) override;

    void OnClick(GameObject& clicked) override;

    Ref<KyPlayerController> controller;
    // At the shared table: the button that brings the other three out.
    Ref<GameObject> skillBtn;
    Ref<GameObject> lightning;
    Ref<GameObject> nuke;
    Ref<GameObject> powerup;
    Ref<Label> lightningCounter;
    Ref<Label> nukeCounter;

private:
    // The button that stands for a kind of weapon just now, or null.
    GameObject* ButtonFor(std::string_view type) const;
    void Choose(int gunID);

    Ref<Tween> lightningOverTween_;
    Ref<Tween> nukeOverTween_;
    Ref<Tween> skillOverTween_;
};

}  // namespace sb
