#include <gtest/gtest.h>

#include "gameplay/fish/fish.h"
#include "gameplay/seat/player_controller.h"
#include "play/autoplay.h"
#include "play/driver.h"
#include "play/monkey.h"
#include "play/screen.h"
#include "play/seats.h"
#include "profile/player_profile.h"
#include "support/sandbox.h"

namespace sb::play {
namespace {

constexpr double kStall = 5;
constexpr int kGold = 5000;

// Each mode, played at one frame rate and through stalls.
class FrameRate : public testing::TestWithParam<int> {
protected:
    FrameRate() {
        GoHome(game);
        KyPlayerProfile::Instance().SetGold(kGold);
    }

    // With a stall in the fade, and another while the table is being laid.
    void Enter(std::string_view button, std::string_view scene) {
        game.Click(button);
        game.Wait(0.2);
        game.Stall(kStall);
        ASSERT_TRUE(game.WaitUntil([&] { return game.engine.world.SceneName() == scene; }, 30));
        game.Stall(kStall);
        ASSERT_TRUE(game.WaitUntil([] { return !IsVisible("WaitMenu") && !LiveFish().empty(); }, 30));
        game.Wait(2);
    }

    // A held finger fires about four times a second, and a stall is not made up for by a burst.
    void ExpectSteadyFire() {
        int& shots = game.audio.timesPlayed["audio/sound_fire01.wav"];
        game.Touch(InputEvent::Kind::FingerDown, 0, {700, 200});
        shots = 0;
        game.Wait(5);
        EXPECT_NEAR(shots, 21, 2);
        shots = 0;
        game.Stall(kStall);
        game.Wait(1);
        EXPECT_NEAR(shots, 5, 1);
        game.Touch(InputEvent::Kind::FingerUp, 0, {700, 200});
    }

    // Shots must not pass through fish, however far they fly in a frame.
    void ExpectACatch() {
        int& hits = game.audio.timesPlayed["audio/sound_hit01.wav"];
        hits = 0;
        Autoplay(game, 20);
        EXPECT_GT(hits, 40);
        EXPECT_GT(game.audio.timesPlayed["audio/sound_coin01.wav"], 0);
        EXPECT_NEAR(static_cast<double>(LiveFish().size()), 40, 30);
    }

    void PlayAndLeaveWithTheGold() {
        ExpectSteadyFire();
        ExpectACatch();
        game.Wait(6);
        const int gold = SeatAt(0).Gold();
        GoHome(game);
        EXPECT_EQ(KyPlayerProfile::Instance().Gold(), gold);
    }

    test::LogCapture log;
    Driver game{{.settings = R"({"ads": "none"})", .fps = GetParam()}};
};

TEST_P(FrameRate, SinglePlay) {
    ASSERT_NO_FATAL_FAILURE(Enter("SingleModeBtn", "SeastormSingle"));
    PlayAndLeaveWithTheGold();
}

TEST_P(FrameRate, SharedTable) {
    ASSERT_NO_FATAL_FAILURE(Enter("MultiModeBtn", "SeastormMulti"));
    PlayAndLeaveWithTheGold();
}

TEST_P(FrameRate, AMatchEndsOnTimeAndPaysOnce) {
    game.Click("OnlineModebtn");
    ASSERT_NO_FATAL_FAILURE(Enter("Pack1", "SeastormOnline"));
    const double start = game.Seconds();
    const int stake = kGold - KyPlayerProfile::Instance().Gold();
    game.Stall(kStall);
    ExpectACatch();
    EXPECT_NE(SeatAt(1).Gold(), 1000);

    // This stall takes in the final whistle.
    ASSERT_TRUE(game.WaitUntil([] { return TextAt("TimeLabel") == "00:02"; }, 100));
    EXPECT_NEAR(game.Seconds() - start, 95, 2);
    SeatAt(0).SetGold(9000);
    game.Stall(kStall);
    game.Click("BtnResultClose");
    GoHome(game);
    EXPECT_EQ(KyPlayerProfile::Instance().Gold(), kGold + stake);
}

INSTANTIATE_TEST_SUITE_P(, FrameRate, testing::Values(15, 60, 144), testing::PrintToStringParamName());

}  // namespace
}  // namespace sb::play
