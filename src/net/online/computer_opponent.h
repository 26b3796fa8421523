#pragma once

#include <vector>

#include "engine/core/random.h"
#include "framework/singleton.h"

namespace sb {

class KyFish;
class KyPlayerOnline;

// Plays the opponent's seat of a room against the computer. A few times a second it fires at its target, or picks
// another from the middle of the table, and pays for the shot out of the seat's gold. It never sees the other score.
class KyAIAutoPlay final : public SingletonMono<KyAIAutoPlay> {
public:
    void Start() override;
    void Update() override;

    void SetDelayActive() { isActiveAuto = true; }
    // One decision.
    void AutoAI();

    Ref<KyPlayerOnline> playerOnline;
    bool isActiveAuto = false;
    // Real seconds: the time of the last decision, and the time between two.
    double lastTimeUpdate = 0;
    float timeUpdateAI = 0.3f;

    // The kinds of fish it goes for, and the guns it uses on them.
    std::vector<int> bigFishID{11, 3};
    std::vector<int> medFishID{15, 10, 9, 4, 13, 14};
    std::vector<int> bigBullet{3};
    std::vector<int> medBullet{2};
    std::vector<int> lowBullet{1};

    // The target's identity number, the decisions spent on it, and how many it is worth.
    int oldFishID = 0;
    int countShot = 0;
    int maxCountforFish = 20;
    // The gun it has chosen, which is also what a first shot costs, and the choice before.
    int bulletID = 1;
    int oldbulletId = 0;

private:
    KyFish* FindTarget() const;
    void KeepTarget(const KyFish& target);
    void ChooseTarget();
    std::vector<KyFish*> ListCandidates();
    void ChooseGun(const std::vector<int>& guns);
    void ConsiderSwitchingGun();
    bool Hesitates();

    float AimAt(const KyFish& fish) const;
    bool CanFire(const KyFish& fish, float angle) const;
    void Fire(float angle, int cost);
    int MountedGunID() const;

    Random random_;
};

}  // namespace sb
