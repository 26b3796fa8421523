/*
 * Plays LAN matches with Ann's game as host or guest, while Bob's moves arrive as calls. A test
 * launches with LaunchAsHost or LaunchAsGuest, in most cases runs StartMatch, and jumps ahead with
 * SkipTo instead of playing up to the moment it needs. Times are counted from the start of a
 * match, which lasts 100 seconds. Endings are checked by their message, and several then by
 * ExpectACleanMenu, which wants the connection and the launched match gone.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "engine/render/camera.h"
#include "gameplay/fish/fish_manager.h"
#include "gameplay/guns/gun.h"
#include "gameplay/guns/gun_manager.h"
#include "gameplay/seasons/season_manager.h"
#include "net/lan/lan_controller.h"
#include "net/lan_fixture.h"
#include "net/online/online_controller.h"
#include "net/player_online.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"

namespace sb::test {
namespace {

using namespace LanCalls;

class LanMatch : public LanGameTest {
protected:
    static KySceneLanController& Match() { return *World::Get().Find<KySceneLanController>(); }

    static KyNetEvent_ChangeMoney Score(int gold) {
        KyNetEvent_ChangeMoney action;
        action.cMoney = gold;
        return action;
    }

    // In one late frame, as the match keeps real time.
    void SkipTo(double second) {
        // Adds what is missing to the wanted second. If the match began at real time 20 and it is
        // now 23, SkipTo(30) adds 27. The second must lie ahead, or the clock would run backwards.
        devices.clock.seconds += Match().timeReadyStart + second - engine->clock.realTime;
        Step();
    }

    void ExpectACleanMenu(bool withTheList) {
        Wait(1);
        EXPECT_EQ(Scene(), KyScenes::MainMenu);
        // The list of hosts is expected after a lost host or a time-out, but not after a result or
        // a chosen departure.
        EXPECT_EQ(IsVisible("BtnRefresh"), withTheList);
        EXPECT_EQ(Message(), "");
        EXPECT_FALSE(KyLanNetwork::Instance().isConnect() || KyLanNetwork::Instance().IsMatchLaunched());
    }
};

TEST_F(LanMatch, StartsOnceWhenBothAreReadyAndKeepsRealTime) {
    LaunchAsHost();
    bob.peers.Call(kStartGame);
    Wait(5);
    EXPECT_EQ(TextAt("PlayerList"), "0,Ann\\n1,Bob\\n");
    EXPECT_FALSE(Match().isAccessGame);

    StartMatch();
    EXPECT_EQ(TextAt("TimeLabel"), "01:40");
    SkipTo(30);
    // A second ready report and a second start must not set the clock back: 100 - 30 still leaves
    // 01:10.
    bob.peers.Call(kPlayerReadyToPlay);
    KyLanNetwork::Instance().CallStartGame();
    Exchange();
    EXPECT_EQ(TextAt("TimeLabel"), "01:10");
    EXPECT_NEAR(KyFishSeasonManager::Instance().GetCurrentSeason()->elapsedTime, 29, 0.3);
    EXPECT_FALSE(IsVisible("WaitMenu"));
}

TEST_F(LanMatch, FishThatWereDueDuringAStallAreWhereTheyWouldHaveBeen) {
    // With a stall of 4 the match runs normally up to second 10 and then jumps to 14 in one frame;
    // with 0 there is next to no jump. Both then run one more second, and the fish are compared by
    // their numbers.
    const auto play = [&](double stall) {
        LaunchAsGuest();
        StartMatch();
        Wait(14 - stall);
        SkipTo(14);
        Wait(1);
        std::map<int, Vec3> places;
        for (const KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
            if (fish.IsVisible()) places[fish.fishIdentify] = fish.Object().Position();
        }
        // Losing the host and answering the message leads back to the list, from where the second
        // play can join again.
        bob.peers.Disconnect();
        Answer();
        return places;
    };
    const std::map<int, Vec3> smooth = play(0);
    const std::map<int, Vec3> stalled = play(4);
    ASSERT_GT(smooth.size(), 10u);
    ASSERT_EQ(stalled.size(), smooth.size());
    // A formation that changes its pace does so by the frame, and is left a little off.
    for (const auto& [id, place] : smooth) EXPECT_LT(glm::distance(place, stalled.at(id)), 1.5f) << id;
}

TEST_F(LanMatch, TheGuestSitsAtTheBottomWithItsGunOverItsBullets) {
    LaunchAsGuest();
    StartMatch();
    Wait(2.5);
    const Vec3 muzzle = Match().kyPlayer01->currentGun->barrelAnchor->Position();
    const Vec2 seen = Match().mainCamera->WorldToScreenPoint(muzzle);
    EXPECT_GT(muzzle.z, 0);
    EXPECT_LT(seen.y, kScreenSize.y / 4);
    // Both cameras must place the muzzle within a pixel of each other, or the gun would not sit
    // over its bullets.
    EXPECT_LT(glm::distance(seen, KyGunManager::Instance().GunCamera->WorldToScreenPoint(muzzle)), 1);

    Touch(InputEvent::Kind::FingerDown, kScreenSize / 2.0f);
    Wait(0.5);
    Exchange();
    EXPECT_THAT(
        bob.actions,
        testing::Contains(testing::Pointee(testing::Property(&KyNetEvent_Logic::Id, KyMessageProperties::Shot))));
}

// Bob's claims that this table cannot have seen kill nothing; the one that a shot of his gun can have made does.
TEST_F(LanMatch, AClaimKillsOnlyWhatOneShotOfTheNamedGunCanHaveCaughtHere) {
    const auto swimming = [] {
        std::vector<KyFish*> found;
        for (KyFish& fish : KyFishManager::Instance().GetActiveFishes()) {
            if (fish.state == KyFishState::Swim && fish.IsVisible()) found.push_back(&fish);
        }
        return found;
    };
    const auto claim = [&](int gun, std::vector<int> ids) {
        KyNetEvent_HitFish hit;
        hit.gID = gun;
        hit.fDieID = std::move(ids);
        bob.Act(hit);
        Exchange();
    };
    // At the pace of its gun.
    const auto shoot = [&] {
        Wait(0.25);
        KyNetEvent_Shot shot;
        shot.gID = 1;
        bob.Act(shot);
        Exchange();
    };
    LaunchAsHost();
    StartMatch();
    ASSERT_TRUE(WaitUntil([&] { return swimming().size() >= 3; }, 60));
    // Those nearest the middle, which stay in sight for the seconds that this takes.
    std::vector<KyFish*> fish = swimming();
    std::ranges::sort(fish, {}, [](const KyFish* each) { return glm::length(each->Object().Position()); });
    const int a = fish[0]->fishIdentify, b = fish[1]->fishIdentify, c = fish[2]->fishIdentify;
    const std::vector<int> everyNumber = [] {
        std::vector<int> ids(20'001);
        std::iota(ids.begin(), ids.end(), 0);
        return ids;
    }();
    const KyPlayerOnline& bobs = *Match().kyPlayer02;

    // Bob has not fired yet, so even a fish in plain sight cannot be claimed.
    claim(1, {a});
    const std::pair<int, std::vector<int>> unseen[] = {
        {1, {a, b, c}},    // more than the net of gun 1 holds
        {1, {a, 99'999}},  // a fish that this table never had
        {1, {everyNumber.begin(), everyNumber.begin() + 1'500}},
        {KyGameConstant::NUKE_GUN, {a}},  // a gun that no seat of a match holds
        {55, {a}},
    };
    for (const auto& [gun, ids] : unseen) {
        // A fresh shot goes before each of these claims, so a refusal is due to the claim itself
        // and not to a missing shot.
        shoot();
        claim(gun, ids);
    }
    // A wrong guess costs its shot too.
    shoot();
    claim(1, {99'999});
    claim(1, {a});
    EXPECT_EQ(bobs.claimedKills, 0);
    for (const KyFish* each : fish) EXPECT_EQ(each->state, KyFishState::Swim);

    shoot();
    // The same number twice is one fish, which fits the net and counts as one kill. It uses up the
    // shot, so the claim on b that follows fails.
    claim(1, {a, a});
    EXPECT_EQ(fish[0]->state, KyFishState::Dying);
    claim(1, {b});
    EXPECT_EQ(fish[1]->state, KyFishState::Swim);
    EXPECT_EQ(bobs.claimedKills, 1);
}

TEST_F(LanMatch, TheResultCountsBothFinalScoresAndPaysNothing) {
    const int gold = Profile().Gold();
    LaunchAsHost();
    StartMatch();
    bob.Act(Score(1200));
    // A score sent in Ann's name and bytes that are no package are both dropped, so 1200 stands.
    bob.peers.Call(kSycnData, engine->peers.LocalPlayer(), KyLanCapturePackage::Serialize(Score(1)));
    bob.peers.Call(kSycnData, bob.peers.LocalPlayer(), Bytes{1, 2, 3});
    SkipTo(99.9);
    EXPECT_EQ(Match().kyPlayer02->Gold(), 1200);

    // Gold not yet collected at the end belongs to the final score: 1000 + 250 = 1250.
    Match().kyPlayer01->uncollectedGold = 250;
    Wait(0.5);
    Exchange();
    EXPECT_EQ(TextAt("TimeLabel"), "00:00");
    ASSERT_EQ(bob.actions.size(), 2u);
    EXPECT_EQ(dynamic_cast<KyNetEvent_ChangeMoney&>(*bob.actions[0]).cMoney, 1250);

    // Bob's machine has stalled, though not for long enough to be dropped.
    SkipTo(107);
    // Second 107 still lies within the wait for the opponent's final score, so the result uses
    // 1300 and not the earlier 1200.
    bob.Act(Score(1300));
    bob.Act(KyNetEvent_StopShot());
    Step();
    EXPECT_EQ(Message(), "Timeup ! You lose Bob\\nYour score: 1250\\nBob score: 1300");
    Answer();
    ExpectACleanMenu(false);
    EXPECT_EQ(Profile().Gold(), gold);
}

TEST_F(LanMatch, AnOpponentWhoNeverFinishesDelaysTheResultOnlyBriefly) {
    LaunchAsHost();
    StartMatch();
    bob.Act(Score(900));
    // The question is left open, and must not follow the player into the menu.
    PressKey(Key::Back);
    // Bob sends nothing after the end. By 108.1 the wait is over, and his last known score of 900
    // counts.
    SkipTo(108.1);
    EXPECT_EQ(Message(), "Timeup ! You win Bob\\nYour score: 1000\\nBob score: 900");
    Answer();
    ExpectACleanMenu(false);
}

TEST_F(LanMatch, ALostHostEndsTheMatchWithoutAResult) {
    LaunchAsGuest();
    StartMatch();
    SkipTo(89);
    bob.peers.Disconnect();
    Exchange();
    SkipTo(110);
    EXPECT_EQ(Message(), "Disconnect with server!");
    Answer();
    ExpectACleanMenu(true);
}

TEST_F(LanMatch, AHostLostInTheLastTenSecondsGoesUnmentioned) {
    LaunchAsGuest();
    StartMatch();
    // With 9.9 seconds left the loss is not announced. The result is there at 100.1, without a
    // wait for the absent host, and the scores are still equal.
    SkipTo(90.1);
    bob.peers.Disconnect();
    Exchange();
    EXPECT_EQ(Message(), "");
    SkipTo(100.1);
    EXPECT_THAT(Message(), testing::StartsWith("Timeup ! Deuce"));
}

TEST_F(LanMatch, AfterTheTimeOutNoMatchRuns) {
    LaunchAsGuest();
    // After 40.1 seconds the wait for the players has timed out, and a start that comes later must
    // not bring the match to life.
    Wait(40.1);
    KyLanNetwork::Instance().StartGame();
    SkipTo(200);
    EXPECT_EQ(Message(), "Can not access game now, please try again");
    EXPECT_FALSE(KyFishSeasonManager::Instance().GetCurrentSeason());
    Answer();
    ExpectACleanMenu(true);
}

TEST_F(LanMatch, TheBackKeyAndButtonAskBeforeLeaving) {
    LaunchAsHost();
    StartMatch();
    PressKey(Key::Back);
    // Btn02 declines, so the match goes on; Btn01, which Answer presses further down, leaves it.
    Click("UIMessageDialog/Btn02");
    EXPECT_TRUE(KyLanNetwork::Instance().isConnect());

    Click("SettingBtn");
    Click("BackBtn");
    EXPECT_FALSE(World::Get().Find<KySceneOnlineController>());
    Answer();
    ExpectACleanMenu(false);
    Exchange();
    EXPECT_FALSE(bob.peers.IsClient());
}

}  // namespace
}  // namespace sb::test
