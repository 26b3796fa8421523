/*
 * Runs whole online matches against a fake server, from the waiting room to the result panel and
 * back to the menu. A test fills in the room record, opens the room and then speaks for the server
 * through the helpers below: ready counts start the match, a peer's actions drive the other seat
 * and its final score settles the result. What the player sees, what the profile holds and what
 * was sent are then compared. Loops over several rooms connect anew for each, since a finished
 * match leaves for the menu.
 */
#include <gmock/gmock.h>

#include "data/localization.h"
#include "gameplay/guns/gun.h"
#include "gameplay/seasons/season_manager.h"
#include "net/match_fixture.h"
#include "net/online/final_score.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

constexpr int kNobodyCame = 8007;
constexpr int kConnectionLost = 8011;

class OnlineMatch : public test::MatchTest {
protected:
    // The match starts when the count reaches the number of members in the room record.
    void ReportReady(int count) {
        KyNetEvent_SyscReady ready;
        ready.CountReady = count;
        ServerSends(ready);
    }

    // The server time is in milliseconds from the start of the match, so 40'000 moves the season
    // to 40 seconds. With this player's own id as sid, the event is an echo.
    void PeerActs(const std::string& sid, const std::string& actions, std::int64_t serverTime = 0) {
        KyNetEvent_ClientLogicEvent event;
        event.SID = sid;
        event.listEvents = actions;
        event.timeServer = KyOnlineManager::TimeBeginSync + serverTime;
        ServerSends(event);
    }

    void PeerFinishes(const std::string& sid, int score) {
        KyNetEvent_FinalResult result;
        result.SID = sid;
        result.score = score;
        ServerSends(result);
    }

    // A failed ASSERT returns from this helper alone; the calling test goes on.
    void ExpectBoxThenMenu(int text) {
        EXPECT_EQ(TextAt("messageText"), Text(text));
        Click("Btn01");
        ASSERT_TRUE(WaitUntil([&] { return Scene() == KyScenes::MainMenu; }));
    }
};

TEST_F(OnlineMatch, TheBetIsTakenAndTheClockStartedOnceWhenAllAreReady) {
    room.player_Names = room.player_SIDs = room.player_locations = "1$$2$$3";
    OpenRoom();
    Wait(2.5);
    ASSERT_EQ(Sent<KyNetEvent_SyscReady>().size(), 1);
    EXPECT_EQ(Profile().Gold(), kPurse);
    EXPECT_TRUE(IsVisible("WaitMenu"));

    ReportReady(3);
    Wait(5.5);
    // A repeated report must change nothing: a second stake would leave the purse 1000 down, and a
    // restarted clock would show the full time again.
    ReportReady(3);
    Step();
    EXPECT_EQ(Profile().Gold(), kPurse - 500);
    EXPECT_EQ(TextAt("TimeLabel"), "01:35");
    EXPECT_FALSE(IsVisible("WaitMenu"));
}

TEST_F(OnlineMatch, ARoomThatNeverFillsTimesOutAndCostsNothing) {
    room.player_Names = room.player_SIDs = room.player_locations = "1$$2$$3";
    OpenRoom();
    Wait(12.5);
    ExpectBoxThenMenu(kNobodyCame);
    EXPECT_EQ(Profile().Gold(), kPurse);
}

TEST_F(OnlineMatch, ARoomThatFillsLateTakesBackItsTimeOutBox) {
    room.player_Names = room.player_SIDs = room.player_locations = "1$$2$$3";
    OpenRoom();
    // Twice the time a room needs to give up, so the box is already up when the last members
    // arrive.
    Wait(25);
    ASSERT_TRUE(IsVisible("messageText"));
    ReportReady(3);
    Wait(0.5);
    EXPECT_FALSE(IsVisible("messageText")) << "its only answer would forfeit the bet";
}

TEST_F(OnlineMatch, ARoomThatMakesNoSenseIsALostConnectionAndCostsNothing) {
    // In turn: a room without this player, whose id is 1, three types that no room has, and a room
    // without an opponent.
    const struct {
        int type;
        const char* ids;
    } cases[] = {{1, "8$$9"}, {0, "1$$9"}, {10, "1$$9"}, {-1, "1$$9"}, {1, "1"}};
    for (const auto& [type, ids] : cases) {
        SCOPED_TRACE(fmt::format("type {}, members {}", type, ids));
        room.roomType = type;
        room.player_SIDs = ids;
        Connect();
        OpenRoom();
        Wait(13);
        ExpectBoxThenMenu(kConnectionLost);
        EXPECT_EQ(Profile().Gold(), kPurse);
    }
}

TEST_F(OnlineMatch, TheResultIsPaidByRoomAndScore) {
    // Nobody shoots, so this player's score stays 1000 and 999, 1000 and 1001 give a win, a draw
    // and a loss. The gain is measured from before the stake was taken. Types 7 and 8 show an
    // amount in the panel, but move neither gold nor diamonds here.
    const struct {
        int type, theirScore, gain;
        const char *view, *shown;
    } cases[] = {
        {1, 999, 500, "WinView", "500"}, {3, 1000, 0, "DrawView", ""}, {2, 1001, -1000, "LoseView", "-1000"},
        {8, 0, 0, "WinView", "100"},     {7, 1000, 0, "DrawView", ""}, {7, 5000, 0, "LoseView", "-100"},
    };
    room.timePlay = 5;
    room.taxPercent = 0.5f;
    Profile().SetDiamond(300);
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("type {}, their score {}", expected.type, expected.theirScore));
        Profile().SetGold(kPurse);
        room.roomType = expected.type;
        Connect();
        OpenRoom();
        PeerFinishes("9", expected.theirScore);
        // Neither message may replace the score above. A negative score, or one from an id outside
        // the room, would turn the losing rows into wins.
        PeerFinishes("9", -5);
        PeerFinishes("7", 123);

        ASSERT_TRUE(WaitUntil([] { return IsVisible("ResultPanel"); }));
        // Closing at the first sight of the panel has to be ignored. The click further down, after
        // the tween, is the one that leaves.
        Match().onlineFinalResult->OnClose();
        ASSERT_TRUE(server) << "the panel closed before its tween had finished";
        Wait(1);
        EXPECT_EQ(Sent<KyNetEvent_FinalResult>().size(), 1);
        EXPECT_TRUE(IsVisible(expected.view));
        EXPECT_EQ(TextAt("ResultPanel/Score"), expected.shown);
        EXPECT_EQ(TextAt("TimeLabel"), "00:00");
        Click("BtnResultClose");
        WaitForTransition();
        EXPECT_EQ(Scene(), KyScenes::MainMenu);
        EXPECT_EQ(Profile().Gold(), kPurse + expected.gain);
        EXPECT_EQ(Profile().Diamond(), 300);
    }
}

TEST_F(OnlineMatch, ScoresStandStillForTheLastThreeSeconds) {
    room.kindPlay = KyRoomOnlinePlay::kAgainstComputer;
    room.player_locations = "1$$2";
    room.timePlay = 30;
    OpenRoom();
    Wait(2);
    // The finger is not lifted, so the gun goes on firing until scoring stops.
    Touch(InputEvent::Kind::FingerDown, {640, 400});
    ASSERT_TRUE(WaitUntil([] { return Match().isSetResult; }, 30));
    EXPECT_EQ(TextAt("TimeLabel"), "00:03");
    const std::pair scores{Mine().Gold(), Theirs().Gold()};
    // Without a change by now, scores that stand still would prove nothing.
    EXPECT_NE(scores, std::pair(1000, 1000));
    Wait(4);
    EXPECT_EQ(scores, std::pair(Mine().Gold(), Theirs().Gold()));
    EXPECT_EQ(Sent<KyNetEvent_FinalResult>().at(0).score, scores.first);
}

TEST_F(OnlineMatch, WinningsStillOnTheirWayWhenScoringStopsCountInTheScoreSent) {
    room.timePlay = 10;
    OpenRoom();
    // A catch whose coin has not reached the counter: the seat's twice-a-second collection is held back.
    Mine().SetEnabled(false);
    Mine().uncollectedGold = 20;
    ASSERT_TRUE(WaitUntil([] { return Match().isSetResult; }, 15));
    // The 20 must be moved, not copied: left in place, they could be paid a second time.
    EXPECT_EQ(Mine().uncollectedGold, 0);
    EXPECT_EQ(Mine().Gold(), 1020);
    EXPECT_EQ(Sent<KyNetEvent_FinalResult>().at(0).score, 1020);
}

TEST_F(OnlineMatch, ActionsLeaveAtTheRoomsPaceWithAPauseAfterAHundred) {
    OpenRoom();
    Wait(2);
    std::vector<double> gaps;
    for (double last = devices.clock.seconds; gaps.size() < 104;) {
        const std::size_t before = server->sent.size();
        // A gold change in every frame means there is something to send as soon as the pace allows
        // it.
        Mine().SubCoin(1);
        Step();
        if (server->sent.size() > before)
            gaps.push_back(devices.clock.seconds - std::exchange(last, devices.clock.seconds));
    }
    // The first gap runs from the start of the loop, not from a message, so it is skipped. The
    // tolerance allows for sending on whole frames.
    for (std::size_t i = 1; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], i == 101 ? 1.01 : 0.11, 0.02) << i;

    // The loop ends on the very frame that sent, so the last message must hold the present gold,
    // not that of an earlier change in the same interval.
    const auto last = Sent<KyNetEvent_ClientLogicEvent>().back();
    const ActionMap actions = KyOnlineCapturePackage::Deserialize(last.listEvents);
    EXPECT_EQ(last.score, Mine().Gold());
    EXPECT_EQ(actions.Find<KyNetEvent_ChangeMoney>(KyMessageProperties::ChangeMoney)->cMoney, Mine().Gold());
}

TEST_F(OnlineMatch, ThePeersActionsAreReplayedOnItsSeatAndOurOwnEchoIsNot) {
    OpenRoom();
    Wait(1);
    const ConfigFishRecord kind{.id = 1, .price = 2};
    const KyFish& fish = PlaceFish(kind, Vec3(0));
    KyNetEvent_Capture peer;
    peer.AddEventChangeGun(4);
    peer.AddEventShot(4, 0, 30);
    // No fish has the id -1. It comes first to show that an unknown fish does not keep the next
    // one from being hit.
    peer.AddEventHitFish(4, 0, {}, std::vector{-1, fish.fishIdentify});
    peer.AddEventChangeScore(1234);
    const std::string actions = KyOnlineCapturePackage("", peer.listEvent).jsonMsgs;

    PeerActs("1", actions);
    EXPECT_EQ(Logged("Except me"), 1);
    EXPECT_EQ(Theirs().Gold(), 1000);

    PeerActs("9", actions, 40'000);
    EXPECT_EQ(fish.state, KyFishState::Dying);
    EXPECT_EQ(KyFishSeasonManager::Instance().GetCurrentSeason()->elapsedTime, 40);
    Wait(1.5);
    EXPECT_EQ(Theirs().currentGun->Id(), 4);
    EXPECT_EQ(Theirs().currentGun->angleRotate, 30);
    EXPECT_EQ(TextAt("OpponentScore/GoldLabel"), "1,234");
    EXPECT_EQ(Mine().Gold(), 1000);

    // Far beyond the length of a match, yet small enough that adding the start time does not
    // overflow 64 bits. If it were believed, the season would jump past its end.
    PeerActs("9", "", std::int64_t{1} << 62);
    server->Receive("6", "null");
    Wait(0.5);
    EXPECT_EQ(Logged("Ky Message event client logic error"), 1);
    EXPECT_LT(KyFishSeasonManager::Instance().GetCurrentSeason()->elapsedTime, 50);
}

TEST_F(OnlineMatch, FromEitherSideThisPlayersGunIsAtTheBottomAndAimsAtTheFinger) {
    for (const char* locations : {"0$$1", "1$$0"}) {
        SCOPED_TRACE(locations);
        room.player_locations = locations;
        Connect();
        OpenRoom();
        Wait(1.5);
        // Screen y grows upward, so the bottom seat has the small value.
        const auto onScreen = [](const KyPlayerOnline& seat) {
            return Match().mainCamera->WorldToScreenPoint(seat.gunAnchor->Position());
        };
        EXPECT_LT(onScreen(Mine()).y, 60);
        EXPECT_GT(onScreen(Theirs()).y, 660);
        EXPECT_EQ(Mine().gunAnchor->Position().z > 0, locations[0] == '1');
        // Equal steps right and up from the gun make an angle of 45 degrees, whichever side of the
        // table the seat is on.
        Tap(onScreen(Mine()) + Vec2(200, 200));
        EXPECT_NEAR(Mine().currentGun->angleRotate, 45, 0.5);
        Match().UserClose(DialogResult::Yes);
        WaitForTransition();
    }
}

TEST_F(OnlineMatch, ANetworkErrorEndsTheMatchOnlyInItsFirstMinute) {
    OpenRoom();
    server->SetNetworkException();
    Wait(1);
    ExpectBoxThenMenu(kConnectionLost);

    Connect();
    OpenRoom();
    // Coarser frames get through the long minute in fewer steps.
    framesPerSecond = 10;
    Wait(61);
    server->SetNetworkException();
    EXPECT_FALSE(Match().isGameEnd);
}

TEST_F(OnlineMatch, ARejoinAsksAnOpenSocketAndGivesUpOnAClosedOne) {
    OpenRoom();
    Match().TryReconnect();
    Connect();
    Wait(2.2);
    // The socket opens late but before the attempt runs out, and the request must wait for it.
    server->Open();
    Wait(0.5);
    ASSERT_EQ(Sent<KyNetEvent_ReConnect>().size(), 1);
    EXPECT_EQ(Sent<KyNetEvent_ReConnect>()[0].roomName, "reef");
    ServerSends(KyNetEvent_ReConnect());
    EXPECT_TRUE(Match().isReconnectSuccess);

    Match().TryReconnect();
    // Nothing opens the socket this time. The match still runs at 2.9 seconds and has ended by
    // 3.5, which brackets the limit.
    Wait(2.9);
    EXPECT_FALSE(Match().isGameEnd);
    Wait(0.6);
    ExpectBoxThenMenu(kConnectionLost);
}

}  // namespace
}  // namespace sb
