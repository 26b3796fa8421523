#pragma once

#include <array>

#include "framework/singleton.h"
#include "profile/player_profile.h"

namespace sb {

class KyPlayerMultiController;

// The shared table's four seats and its rules. The owner's profile funds the table and always reflects it: its gold is
// the sum of the taken seats', and its weapons are what it had before plus what the seats have won.
class KyMultiPlayerManager final : public SingletonMono<KyMultiPlayerManager> {
public:
    using Seat = KyPlayerMultiController;

    void Start() override { Init(); }

    // Requests to join and to leave. A seat is taken when its panel has slid in, and given up at once.
    void Show(Seat& player);
    void Hide(Seat& player);

    // Hands over the gold, stocks and full meters.
    void TakeBack(Seat& srcPlayer, Seat& dstPlayer);
    // A gold pack was let go over `dstObj`, which may be null.
    void ShareCoin(Seat& srcPlayer, const GameObject* dstObj, Vec3 dropPos, int coinValue);

    // The table is closing: every seat's winnings still on their way are paid now, those of a seat that has left to the
    // host, so that what the owner is shown is what the owner has.
    void PayUncollectedGold();

    // Folds the seats' "gold", "lightning", "nuke" or "powerUp" into the profile.
    void ProfileUpdate(std::string_view prop);

    Seat& GetMainPlayer() const { return *bottomPlayer; }
    std::array<Seat*, 4> Players() const { return {bottomPlayer, leftPlayer, topPlayer, rightPlayer}; }

    Ref<Seat> topPlayer;
    Ref<Seat> bottomPlayer;
    Ref<Seat> leftPlayer;
    Ref<Seat> rightPlayer;
    // The one gold pack that is being dragged.
    Ref<GameObject> sharingCoinObj;

private:
    void Init();
    static void Setup(Seat& player, bool isActive);
    static void InitPlayer(Seat& player);
    static void ToggleCallback(Seat& player, bool isShowed);
    void ResetPlayer(Seat& player);

    void ProfileUpdate_Gold();
    void ProfileUpdate_Lightning();
    void ProfileUpdate_Nuke();
    void ProfileUpdate_Powerup();
    int SumOverTakenSeats(int start, int (Seat::*holding)() const) const;

    Ref<KyPlayerProfile> profile_;
    int origLightning_ = 0;
    int origNuke_ = 0;
    KyPlayerProfile::Meters origPowerups_;
};

}  // namespace sb
