/*
 * Puts fish, shots and peer messages to the two seats of a match and checks what they make of
 * them. The local seat records its actions as events for the other side, while the opposing seat
 * either follows messages or, as a computer, decides for itself. The computer's tests call its
 * decision step directly, so that aim, thrift and choice of gun show in its gold, its target and
 * its gun.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/scene/pool.h"
#include "gameplay/effects/collectibles.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seasons/season_manager.h"
#include "net/match_fixture.h"
#include "net/online/computer_opponent.h"

namespace sb {
namespace {

using testing::ElementsAre;
using enum KyMessageProperties;

// A match on an empty sea, whose actions stay in the capture buffer.
class NetworkedSeat : public test::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // Three members and no ready count from the server: the room keeps waiting, so nothing
        // starts to send the captured events off.
        room.player_Names = room.player_SIDs = room.player_locations = "1$$2$$3";
        OpenRoom();
    }

    static const ActionMap& Captured() { return Mine().KyNetEvent_Capture.listEvent; }
    // Needs a gold change captured beforehand, as the result of Find is dereferenced unchecked.
    static int CapturedGold() { return Captured().Find<KyNetEvent_ChangeMoney>(ChangeMoney)->cMoney; }
    static void Hit(KyPlayerOnline& seat, const std::vector<KyFish*>& fish, int bet) {
        seat.CalculateHitRate(*seat.currentGun, fish, bet);
    }

    const ConfigFishRecord doomed{.id = 1, .rate = 100, .price = 20};
    const ConfigFishRecord immortal{.id = 11, .rate = 0, .price = 20};
};

TEST_F(NetworkedSeat, ShotsAndKillsAreCapturedAndNeverReachTheProfile) {
    const int xp = Profile().Xp();
    Mine().currentGun->angleRotate = 12;
    Mine().OnFireBullet(2, 5, 2);
    EXPECT_EQ(CapturedGold(), 990);
    EXPECT_EQ(Mine().Xp(), 10);
    EXPECT_EQ(Captured().Find<KyNetEvent_Shot>(Shot)->rA, 12);

    KyFish& first = PlaceFish(doomed, {0, 0, 0});
    KyFish& second = PlaceFish(doomed, {1, 0, 0});
    // Price 20 times bet 2 is 40 a kill, so the two doomed fish bring 990 to 1070. The null entry
    // and the fish of rate 0 must not turn up among the dead. The captured gold has the winnings
    // at once, the seat's own gold not until they are collected.
    Hit(Mine(), {&first, nullptr, &PlaceFish(immortal, {2, 0, 0}), &second}, 2);
    EXPECT_EQ(Mine().Gold(), 990);
    EXPECT_EQ(CapturedGold(), 1070);
    EXPECT_THAT(Captured().Find<KyNetEvent_HitFish>(HitFish)->fDieID,
                ElementsAre(first.fishIdentify, second.fishIdentify));
    Wait(0.6);
    EXPECT_EQ(Mine().Gold(), 1070);

    // This kill's winnings are still uncollected at the restart, and must not reach the profile
    // that way either.
    Hit(Mine(), {&PlaceFish(doomed, {3, 0, 0})}, 2);
    Reboot();
    EXPECT_EQ(Profile().Gold(), kPurse);
    EXPECT_EQ(Profile().Xp(), xp);
}

TEST_F(NetworkedSeat, OnlyTheComputerOfTheTwoOpponentsRollsKillsAndIsPaidOnceAtOnce) {
    KyFish& fish = PlaceFish(doomed, Vec3(0));
    Hit(Theirs(), {&fish}, 1);
    Theirs().OnFireBullet(1, 1, 1);
    EXPECT_EQ(fish.state, KyFishState::Swim);

    Theirs().isAutoPlay = true;
    // The scalar weighs the fish's rate: at 0 even a rate of 100 does not kill, at 1 it does and
    // pays 20 without a wait.
    Theirs().SetAutoAIScalar(0);
    Hit(Theirs(), {&fish}, 1);
    EXPECT_EQ(Theirs().Gold(), 1000);
    Theirs().SetAutoAIScalar(1);
    Hit(Theirs(), {&fish}, 1);
    EXPECT_EQ(Theirs().Gold(), 1020);
    Wait(1);
    EXPECT_EQ(Theirs().Gold(), 1020);
}

TEST_F(NetworkedSeat, ImpossibleValuesFromAPeerAreIgnored) {
    for (const int gun : {0, -1, 55, KyGameConstant::NUKE_GUN}) Theirs().ProcessLanCurrentGun(gun);
    Theirs().ProcessLanChangeGold(-1);
    // Comparisons with NaN are false, so a check of the form x < low || x > high would let it
    // through.
    Theirs().ProcessLanShot(0, 0, std::numeric_limits<float>::quiet_NaN());
    Theirs().ProcessLanFigureMove(std::numeric_limits<float>::infinity());
    Wait(0.5);
    EXPECT_EQ(Theirs().currentGun->Id(), 1);
    EXPECT_EQ(Theirs().Gold(), 1000);
    EXPECT_EQ(Theirs().currentGun->angleRotate, 0);
}

TEST_F(NetworkedSeat, APeerThatNamesAFishAgainAndAgainKillsItOnce) {
    KyFish& fish = PlaceFish(doomed, Vec3(0));
    const std::vector<int> flood(1000, fish.fishIdentify);
    for (int package = 0; package < 3; ++package) Theirs().ProcessLanHitFish(1, 0, flood);
    EXPECT_EQ(fish.state, KyFishState::Dying);
    EXPECT_EQ(Pool::Named("guieffects")->Object().GetAllInChildren<KySimpleCoin>().size(), 1);
}

TEST_F(NetworkedSeat, EachCapturedActionBecomesOneLanPackage) {
    const NetworkPlayer me{"10.0.0.2", 45672};
    std::vector<int> ids;
    Mine().sendSycnData.Connect(Mine(), [&](const KyLanCapturePackage& package) {
        EXPECT_EQ(package.player, me);
        ids.push_back(KyLanCapturePackage::Deserialize(package.data)->eventName);
    });
    Mine().SetUpAdhoc({"Lan", me});
    Mine().SetCurrentGun(2);
    Mine().OnFireBullet(2, 1, 2);
    // The gun change makes one event and the shot two, its gold and the shot itself. The second
    // call must not send them again.
    Mine().CheckSyncDataAdhoc();
    Mine().CheckSyncDataAdhoc();
    EXPECT_THAT(ids, ElementsAre(106, 107, 104));
}

class ComputerOpponent : public NetworkedSeat {
protected:
    // At that yaw and distance from the computer's gun, its right-hand side toward +X or -X.
    KyFish& PlaceAt(float yaw, float distance, float rightX) {
        const Vec3 toward = Theirs().Object().Rotation() * AngleAxis(yaw, kUp) * kForward;
        KyFish& fish = PlaceFish(immortal, Theirs().currentGun->Object().Position() + toward * distance);
        fish.Object().SetRotation(AngleAxis(rightX < 0 ? 180 : 0, kUp));
        return fish;
    }

    // Enough decisions for it not to have hesitated at all of them. Returns the gold it spent.
    static int Think(int decisions = 12) {
        // The fish placed by PlaceAt have rate 0, so no winnings hide what the shots cost.
        const int before = Theirs().Gold();
        for (int i = 0; i < decisions; ++i) Computer().AutoAI();
        return before - Theirs().Gold();
    }

    static KyAIAutoPlay& Computer() { return KyAIAutoPlay::Instance(); }
};

TEST_F(ComputerOpponent, FiresWithItsLeadAndOnlyWithinItsWindowsAndRange) {
    constexpr std::optional<float> kHoldsFire;
    // The aim leads the fish, away from rightX: one at 37 with its right toward -X is shot at 40,
    // one at 268 with its right toward +X at 265, which the gun holds as -95. At yaw 80 the
    // direction alone decides between firing and holding, so the lead counts there too.
    const struct {
        bool isKept;
        float yaw, distance, rightX;
        std::optional<float> firesAt;
    } cases[] = {
        {true, 80, 9, -1, kHoldsFire},   {true, 80, 9, 1, 72},
        {true, 266, 12, 1, kHoldsFire},  {true, 268, 12, 1, -95},
        {true, 30, 17.5, 1, kHoldsFire}, {false, 303, 12, 1, kHoldsFire},
        {false, 37, 12, -1, 40},
    };
    for (const auto& [isKept, yaw, distance, rightX, firesAt] : cases) {
        SCOPED_TRACE(fmt::format("yaw {}, distance {}", yaw, distance));
        KyFish& fish = PlaceAt(yaw, distance, rightX);
        Computer().oldFishID = isKept ? fish.fishIdentify : -1;
        Computer().countShot = 0;
        EXPECT_EQ(Think() > 0, firesAt.has_value());
        EXPECT_EQ(Computer().oldFishID, firesAt ? fish.fishIdentify : -1);
        fish.Despawn();
        // The gun needs a moment to come round to the angle it fired at.
        Wait(0.3);
        if (firesAt) {
            EXPECT_NEAR(Theirs().currentGun->angleRotate, *firesAt, 0.01);
        }
    }
}

TEST_F(ComputerOpponent, KeepsItsLastCoinAndTiresOfATargetAfterTwentyDecisions) {
    const KyFish& fish = PlaceAt(40, 12, 1);
    Theirs().SetGold(1);
    EXPECT_EQ(Think(), 0);
    Theirs().SetGold(2);
    EXPECT_EQ(Think(), 1);
    EXPECT_EQ(Computer().oldFishID, fish.fishIdentify);
    // The coin left cannot be spent, yet the target is dropped: tiring goes by decisions, not by
    // shots.
    Think(60);
    EXPECT_EQ(Computer().oldFishID, -1);
    EXPECT_EQ(Theirs().Gold(), 1);
}

TEST_F(ComputerOpponent, TakesItsBigGunToABigFishOnlyInTheMiddleOfItsRoute) {
    KyFish& shark = PlaceAt(40, 12, 1);
    const auto everMountsBigGun = [&](float progress) {
        shark.routeFactor = progress;
        for (int i = 0; i < 300 && Theirs().currentGun->Id() != 3; ++i) {
            Computer().oldFishID = -1;
            Think(1);
        }
        return Theirs().currentGun->Id() == 3;
    };
    // The refusal has to come first. Nothing puts the small gun back, so after a success the
    // lambda would return true without a single decision.
    EXPECT_FALSE(everMountsBigGun(0.8f));
    EXPECT_TRUE(everMountsBigGun(0.6f));
}

}  // namespace
}  // namespace sb
