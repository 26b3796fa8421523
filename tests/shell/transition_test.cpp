/*
 * Runs the transition manager alone, without the game, through fades, splash and story pages,
 * scene loads and pauses. The fixture builds the manager with a touchable full-screen picture as
 * its fade, and an Action that records the calls it gets. Tests then move time on and read the
 * fade's alpha, the page shown and whether touches are caught.
 */
#include "engine/core/time.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "shell/transition_manager.h"
#include "support/engine_test.h"

namespace sb {
namespace {

// Writes down what the manager calls.
struct Action : Component, TransitionActionDelegate {
    void Begin() override { calls += 'B'; }
    bool IsFinished() override { return finished; }
    void End() override { calls += 'E'; }

    // One letter for each call, so "BE" proves the order as well as the number.
    std::string calls;
    bool finished = false;
};

class Transition : public test::EngineTest {
protected:
    Transition() {
        AddUiCamera();
        GameObject& root = AddUiRoot("Transition");
        manager = root.Add<TransitionManager>();
        manager->WhiteTexture = "white";
        manager->fadingTexture = theme::Picture(root, "Fade", "white", Vec2(0), kScreenSize);
        // Without this the fade could not catch touches, and TakesTouches would have nothing to
        // find.
        theme::MakeTouchable(*manager->fadingTexture);
        action = root.Add<Action>();
    }

    // A reference into the picture's colour, so a test can set the fade as well as read it.
    float& Alpha() { return manager->fadingTexture->color.a; }
    const Sprite& Image(const char* name) { return *engine->world.FindObject(name)->Get<Sprite>(); }
    std::string_view Page() { return Image("Logo texture").SpriteName(); }
    bool TakesTouches() { return PointerRouter::ObjectAt({5, 5}) != nullptr; }

    Ref<TransitionManager> manager;
    Ref<Action> action;
};

TEST_F(Transition, AnActionRunsWhileTheScreenIsBlackAndTheFadeTakesAllTouches) {
    Alpha() = 0;
    Step();
    EXPECT_FALSE(TakesTouches());
    manager->DoAction(action, true);
    EXPECT_TRUE(TakesTouches());

    // Fading to black takes about three seconds: at 2.9 s the action has not begun, and at 3.9 s
    // it has and the screen is fully black.
    Wait(2.9);
    EXPECT_EQ(action->calls, "");
    Wait(1);
    EXPECT_EQ(action->calls, "B");
    EXPECT_EQ(Alpha(), 1);

    // Until this is set the screen stays black. Afterwards End is called and the fade clears over
    // three seconds, so 1.5 s leaves half, and touches are still caught.
    action->finished = true;
    Wait(1.5);
    EXPECT_EQ(action->calls, "BE");
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    EXPECT_TRUE(TakesTouches());
    Wait(1.6);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FALSE(TakesTouches());
}

TEST_F(Transition, SplashPagesTurnByThemselvesAndStoryPagesByATap) {
    manager->SplashScreenContents = {"title", "gift_box"};
    manager->CustomSplashScreenBackgrounds = {"sea_menu"};
    manager->ClickThroughStory = {"hand"};
    manager->DoAction(action, true);

    Wait(3.1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_EQ(Page(), "title");
    EXPECT_FLOAT_EQ(Image("Logo texture").size.x, 620 * 1.2f);
    EXPECT_EQ(Image("Background texture").SpriteName(), "sea_menu");

    // A tap cuts the first wait short; the second runs its three seconds.
    Tap({5, 5});
    Wait(1.6);
    EXPECT_EQ(Page(), "gift_box");
    // There is one background for two pages, so the second page falls back to black.
    EXPECT_EQ(Image("Background texture").color, kBlack);
    Wait(5.8);
    EXPECT_EQ(Page(), "gift_box");
    // Long enough for the last splash page to go and for the story page to stand a good while,
    // since it waits for the player.
    Wait(20);
    EXPECT_EQ(Page(), "hand");
    EXPECT_EQ(action->calls, "");

    PressKey(Key::Enter);
    Wait(1.6);
    EXPECT_EQ(action->calls, "B");
    // The pages shown are dropped, so a later transition does not repeat them.
    EXPECT_TRUE(manager->SplashScreenContents.empty());
    Wait(1.6);
    EXPECT_EQ(action->calls, "BB");
}

TEST_F(Transition, WithoutAnActionItLoadsTheSceneAndASecondManagerRemovesItself) {
    // The new scene brings its own manager. The first one outlives the change of scene and must be
    // the only one left.
    engine->world.RegisterScene("Next", [] { GameObject::Create("Second").Add<TransitionManager>(); });
    manager->LoadScene("Next", true);
    Step(2);
    EXPECT_EQ(engine->world.SceneName(), "Next");
    EXPECT_EQ(engine->world.FindAll<TransitionManager>(), std::vector{manager.Get()});
    Wait(3.1);
    EXPECT_EQ(Alpha(), 0);
}

TEST_F(Transition, PausesOnlyWhenSetUpTo) {
    manager->PauseTexture = "icon_play";
    // Until pausing is switched on, the key must not stop time.
    PressKey(Key::Back);
    EXPECT_EQ(Time::TimeScale(), 1);

    manager->DetectPauseRequest = true;
    PressKey(Key::Back);
    EXPECT_EQ(Time::TimeScale(), 0);
    EXPECT_EQ(Alpha(), 0.25f);
    EXPECT_EQ(Image("Pause texture").SpriteName(), "icon_play");
    // The tap has to work while the time scale is 0, since it is what sets time going again.
    Tap({5, 5});
    EXPECT_EQ(Time::TimeScale(), 1);
    EXPECT_EQ(Alpha(), 0);

    int menusDrawn = 0;
    manager->PauseMenu = [&] { ++menusDrawn; };
    // Not paused yet, so nothing is drawn; only the call after the pause counts, which gives 1.
    manager->OnGUI();
    manager->OnApplicationPause(true);
    manager->OnGUI();
    EXPECT_EQ(menusDrawn, 1);
    // With a menu of its own set, the pause shows no picture although a texture is named.
    EXPECT_EQ(engine->world.FindObject("Pause texture"), nullptr);
}

}  // namespace
}  // namespace sb
