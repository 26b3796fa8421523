/*
 * Follows the game through start-up, scene changes and restarts, and checks the loading screen,
 * the records kept in the profile and the log. Launch starts the engine only, so a test can watch
 * the loading frame by frame; Boot brings the game up to the main menu. Waiting for the transition
 * lets the fade finish before a result is read.
 */
#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "profile/player_profile.h"
#include "shell/loading_manager.h"
#include "shell/scene_manager.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "support/game_test.h"

namespace sb {
namespace {

using SceneFlow = test::GameTest;

TEST_F(SceneFlow, StartUpTakesOneStepAFrameAndASecondBeginDoesNotRestartIt) {
    Launch();
    Step();
    std::vector<std::string> shown;
    // Each frame completes one of twelve steps and the percentage is cut to a whole number. The
    // first frame recorded shows two steps, 2/12 or 16%; the last shows 12/12.
    for (int frame = 0; frame < 11; ++frame) {
        Step();
        shown.push_back(TextAt("LoadingScreen/Percent") + ' ' + Scene());
        // Called in every frame: a restart would throw the percentage back and break the rising
        // list.
        KyLoadingManager::Instance().Begin();
    }
    EXPECT_THAT(shown,
                testing::ElementsAre("16% Intro", "25% Intro", "33% Intro", "41% Intro", "50% Intro", "58% Intro",
                                     "66% Intro", "75% Intro", "83% Intro", "91% MainMenu", "100% MainMenu"));
    WaitForTransition();
    EXPECT_FALSE(IsVisible("LoadingScreen"));

    const KySystem& system = KySystem::Instance();
    EXPECT_NEAR(system.boundLeft, -16, 0.001);
    EXPECT_NEAR(system.boundRight, 16, 0.001);
    EXPECT_NEAR(system.boundBottom, -9, 0.001);
    EXPECT_NEAR(system.boundTop, 9, 0.001);
}

TEST_F(SceneFlow, TheTimeZoneIsTakenOnceAndABonusIsPaidOnce) {
    devices.clock.utcOffset = 7 * 3600;
    Boot();
    const int nukes = Profile().Nuke();
    const int lightnings = Profile().Lightning();
    Profile().SetBonusSpecialGun(2);
    // The zone changes before the restarts, so only a value kept from the first start can still be
    // seven hours.
    devices.clock.utcOffset = 0;
    Reboot();
    // Two restarts, yet the guns rise by 2 and not by 4: paying the bonus uses it up.
    Reboot();
    EXPECT_EQ(Profile().TimeZone(), 7 * 3600);
    EXPECT_EQ(Profile().Nuke(), nukes + 2);
    EXPECT_EQ(Profile().Lightning(), lightnings + 2);
}

TEST_F(SceneFlow, ASceneOpenedByItselfStartsTheApplication) {
    Launch();
    engine->world.LoadScene(KyScenes::MainMenu);
    // Opening the menu first leads back to the intro, which then runs the normal start and reaches
    // the menu by itself.
    Step(2);
    EXPECT_EQ(Scene(), KyScenes::Intro);
    EXPECT_EQ(Logged("KyAutoIntro"), 1);
    WaitForTransition();
    EXPECT_EQ(TextAt("SingleModeBtn"), "Single Play");
}

TEST_F(SceneFlow, ASecondKeptObjectOfOneNameIsDestroyed) {
    Boot();
    const Ref<GameObject> copy = GameObject::Create("SceneManager");
    // Adding the component destroys the copy, because an object of that name is already kept. The
    // reference then tests as false.
    copy->Add<GlobalData>();
    EXPECT_FALSE(copy);
    EXPECT_EQ(Logged("Object [SceneManager] exists. Destroy new one"), 1);
}

TEST_F(SceneFlow, TapsAndKeysDoNothingOnceTheSceneIsOnItsWayOut) {
    Boot();
    Click("SingleModeBtn");
    // The fade lies on top as soon as the change begins, so it takes the touch instead of a
    // button.
    EXPECT_EQ(PointerRouter::ObjectAt({410, 300})->Name(), "Fade");
    PressKey(Key::Back);
    EXPECT_FALSE(IsVisible("NativeDialog"));
    WaitForTransition();
    EXPECT_EQ(KySystem::GetCurrentPlayerMode(), KyPlayerMode::Single);
}

TEST_F(SceneFlow, ARequestMadeWhileLoadingIsServedNext) {
    Boot();
    Click("SingleModeBtn");
    ASSERT_TRUE(WaitUntil([&] { return Scene() == KyScenes::Single; }));
    // The scene is already the new one but its transition has not ended, so the request has to
    // wait its turn and must not be lost.
    SceneManager::Instance().BackToMM();
    WaitForTransition();
    EXPECT_EQ(Scene(), KyScenes::MainMenu);
}

TEST_F(SceneFlow, ASceneWithoutASequenceIsLoadedAllTheSame) {
    Boot();
    engine->world.RegisterScene("Elsewhere", [] {});
    Enter("Elsewhere");
}

TEST_F(SceneFlow, TheWayBackAsksForARatingWhenItIsDue) {
    struct Case {
        int timesShown;
        double hoursAgo;
        bool asks;
    };
    Boot();
    // Asking writes a new time to the profile, so a changed value is the sign that the question
    // came.
    const auto asksAfter = [&](std::int64_t lastShown) {
        Profile().SetLastTimeShowRating(lastShown);
        Enter(KyScenes::MainMenu);
        return Profile().LastTimeShowRating() != lastShown;
    };
    // The first question is due after 40 hours and the second after 8; after two there is no
    // third. The pairs 39.9 and 40, 7.9 and 8 test both sides of each limit.
    for (const Case& c : {Case{0, 39.9, false}, {0, 40, true}, {1, 7.9, false}, {1, 8, true}, {2, 8, false}}) {
        Profile().SetCountingShowRating(c.timesShown);
        EXPECT_EQ(asksAfter(Time::Now().AddHours(-c.hoursAgo).ticks), c.asks) << c.timesShown << ' ' << c.hoursAgo;
    }
    EXPECT_FALSE(asksAfter(-1));
    KySystem::Instance().isActiveRating = 0;
    EXPECT_FALSE(asksAfter(1));
}

}  // namespace
}  // namespace sb
