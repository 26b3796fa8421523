#pragma once

#include "gameplay/seat/player_controller.h"

namespace sb {

class KyCircleMenu;
class KyMutliPlayerPanel;
class UITouchZone;
enum class KyCircleMenuType;

// Whether a power-up meter holds enough for the power-up gun's shot at that bet.
bool IsMeterFull(int bet, std::int64_t meter);

// A seat of the shared table. It keeps its own gold and weapons, which KyMultiPlayerManager folds into the profile, and
// it gains no levels.
class KyPlayerMultiController final : public KyPlayerController {
public:
    int Gold() const override { return gold_; }
    void SetGold(int value) override;
    int Xp() const override { return xp_; }
    void SetXp(int value) override { xp_ = value; }
    int Lightning() const override { return lightning_; }
    void SetLightning(int value) override { lightning_ = value; }
    int Nuke() const override { return nuke_; }
    void SetNuke(int value) override { nuke_ = value; }

    // The manager sets the seat up, whenever it is taken.
    void Start() override {}
    void Show();
    void Hide();
    // Leaves the uncollected gold, which is paid when the seat is next taken or the table closes.
    void ResetData();

    void OnFingerDown(Vec3 hitPoint) override;
    void OnFingerUp() override;
    void OnFingerMove(Vec3 hitPoint) override;
    void LetGo() override;

    void CheckLevelUp() override {}
    void ProfileUpdate(std::string_view prop) override;

    void CheckEnableSkillButton();
    void ToggleCircleMenu(KyCircleMenuType type);

    void OnShareCoinButton() override;
    void OnSkillButton() override;
    void OnSkillChosen() override { CloseCircleMenu(); }
    bool AreSkillsFolded() const override;

    Ref<KyMutliPlayerPanel> playerPanel;
    Ref<KyCircleMenu> circleMenu;
    // Over the gold counter: the amounts won rise from here.
    Ref<GameObject> winningsAnchor;
    Ref<UITouchZone> touchZone;
    // It starts with the profile's gold, and never leaves.
    bool isHostingPlayer = false;
    // Someone sits here.
    bool isActive = false;

private:
    bool RollKill(const KyGun& gun, const KyFish& fish, int& powerupID) override;
    void OnFishKilled(const KyFish& /*fish*/) override {}
    void FlyWinnings(Vec3 from, int amount) override;
    void OnImpactSettled(const KyGun& /*gun*/, int /*betMultiplier*/, const Haul& haul) override { ShowScore(haul); }

    void CloseCircleMenu();

    int gold_ = 0;
    int xp_ = 0;
    int lightning_ = 0;
    int nuke_ = 0;
};

}  // namespace sb
