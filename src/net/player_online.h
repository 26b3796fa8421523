#pragma once

#include "engine/scene/signal.h"
#include "gameplay/seat/player_controller.h"
#include "net/capture.h"
#include "net/online/room.h"
#include "net/shot_ledger.h"

namespace sb {

// A seat of a two-player match. Its gold is the match's score and never touches the profile. It plays one of three
// roles: this player's seat, which takes the fingers and captures all it does; the computer's, which rolls its own
// kills; or a remote player's, which only replays what it is told.
class KyPlayerOnline final : public KyPlayerController {
public:
    int Gold() const override { return goldOnline; }
    void SetGold(int value) override { goldOnline = value; }
    int Xp() const override { return xpOnline; }
    void SetXp(int value) override { xpOnline = value; }
    int Level() const override { return levelOnline; }
    void SetLevel(int value) override { levelOnline = value; }
    int Lightning() const override { return lightingOnline; }
    int Nuke() const override { return nukeOnline; }

    void Awake() override;
    void Start() override;
    void Update() override { scheduler_.Update(); }

    void OnFingerDown(Vec3 hitPoint) override;
    void OnFingerUp() override;
    void OnFingerMove(Vec3 hitPoint) override;
    void SubCoin(int subValue) override;
    void AddCoin(int addValue) override;
    void OnFireBullet(int gunID, int betMultiplier, int bulletPrice) override;
    using KyPlayerController::SetCurrentGun;
    void SetCurrentGun(int id) override;
    void CalculateHitRate(KyGun& gun, std::span<KyFish* const> fishes, int betMultiplier) override;
    void CheckLevelUp() override {}

    // Who sits here.
    void SetupOnline(const KyUserOnlinePlay& user, bool paysDiamonds);
    void SetUpAdhoc(const LanPlayerInfo& info);
    // Moves the seat to the other side of the table, about whose middle its object turns.
    void SetupClient();
    void SetAutoAIScalar(float scalar) { autoAIScalar = scalar; }

    // The captured actions have been sent to the room.
    void ResetSyncDataOnline() { KyNetEvent_Capture.Reset(); }
    // Hands each captured action to `sendSycnData`, and forgets them.
    void CheckSyncDataAdhoc();
    // Collects what has been won, so that the last catches count, and stops the scoring.
    void StopScoring();
    // StopScoring, and captures that total and after it a "stop".
    void ReportFinalScore();

    // What a peer, or the computer, makes this seat do. An angle that is not finite, a gun that no seat of a match can
    // hold and a negative total are ignored.
    void ProcessLanFigureMove(float rotateAngle) { TurnGun(rotateAngle, false); }
    void ProcessLanShot(int id, int guidBullet, float rotateAngle);
    void ProcessLanCurrentGun(int id);
    void ProcessLanChangeGold(int totalgold);
    // The gold for these kills comes with the next total. Where the seat weighs claims, a claim that this table cannot
    // have seen kills nothing.
    void ProcessLanHitFish(int id, int guidBullet, std::span<const int> fishDie);
    void ProcessLanStopShot() {}

    // The live fish of those identity numbers, in their order.
    static std::vector<KyFish*> GetFishByID(std::span<const int> fishIDs);
    float GetAngleFromTarget(Vec3 target) const;
    float DistanceFromTarget(Vec3 target) const;

    LanPlayerInfo playerAdhoc;
    KyUserOnlinePlay playerOnline;
    sb::KyNetEvent_Capture KyNetEvent_Capture;
    Signal<const KyLanCapturePackage&> sendSycnData;

    bool isMainPlayer = false;
    bool isAutoPlay = false;
    // Near the end of the match: shots cost nothing and kill nothing.
    bool isStopScore = false;
    int goldOnline = 1000;
    int xpOnline = 0;
    int levelOnline = 1;
    int lightingOnline = 0;
    int nukeOnline = 0;
    // Scales the computer's chance of a kill.
    float autoAIScalar = 1;
    // Kills fly diamonds instead of coins.
    bool isDiamondMode = false;
    // -1 once the seat has been moved across.
    int initialAngle = 1;
    // Set where a peer's word reaches this table unchecked: then a claim of kills is what one of its shots can have
    // done here, and is otherwise refused whole.
    bool weighsClaims = false;
    // Fish that died here because the peer said so.
    int claimedKills = 0;

private:
    bool RollKill(const KyGun& gun, const KyFish& fish, int& powerupID) override;
    void OnFishKilled(const KyFish& fish) override;
    void FlyWinnings(Vec3 from, int amount) override;
    void OnImpactSettled(const KyGun& gun, int betMultiplier, const Haul& haul) override;
    void BankUncollectedGold() override {}

    void TurnGun(float angle, bool fires);
    // So many fish can have been taken by one shot of that gun, on a seat of a match.
    static bool FitsOneNet(int gunID, std::size_t fishNamed);
    void ShowGold();
    void ReportGold();

    // Of the impact being settled.
    std::vector<int> killed_;
    // The peer's, once the guns are known.
    ShotLedger shots_{0};
};

}  // namespace sb
