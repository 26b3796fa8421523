/*
 * Checks what the player reads on the screen: the gold counter, the notice and store for a player
 * who cannot pay, flying coins, rising amounts and fading hints. Most tests seat a player first,
 * then change the gold or spawn an effect and look up the resulting widget by name. Timing is
 * checked by stepping a set number of frames, sixty to the second.
 */
#include "scenes/table/hud.h"
#include "engine/ui/label.h"
#include "gameplay/effects/text_fade_out.h"
#include "scenes/table/table.h"
#include "seat_fixture.h"
#include "ui/dialogs/gui_manager.h"

namespace sb::test {
namespace {

using HudTest = SeatTest;

// The last case is the largest int, so the grouping must hold over the whole positive range.
TEST(FormatGold, GroupsByThreeWithAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {{0, "00"},       {5, "05"},           {999, "999"},
                                                 {1000, "1,000"}, {123456, "123,456"}, {2147483647, "2,147,483,647"}};
    for (const auto& [gold, text] : cases) EXPECT_EQ(FormatGold(gold), text);
}

TEST_F(HudTest, TheCounterTakesASecondAndStartsFromWhereItWasLastSent) {
    SitDown();
    Wait(1);
    Profile().SetGold(400);
    Step(30);
    // Halfway through its second the counter is midway from 1000 to 400. It moves 10 a frame, so
    // the allowance of 11 is about one frame. Reading it with stoi works only below 1,000, since
    // parsing stops at a comma.
    EXPECT_NEAR(std::stoi(TextAt("GoldLabel")), 700, 11);
    Profile().SetGold(460);
    Step(30);
    // The new count starts from 400, the amount last sent, and not from the 700 on show: midway to
    // 460 is 430.
    EXPECT_NEAR(std::stoi(TextAt("GoldLabel")), 430, 1);
    Step(32);
    EXPECT_EQ(TextAt("GoldLabel"), "460");
}

TEST_F(HudTest, APlayerWhoCannotPayIsToldEachTimeAndShownTheStoreOnce) {
    SitDown();
    Click("DecBtn");
    Profile().SetGold(9);
    GUIDialogBase& store = *GuiManager::Instance().guiShopHandler;
    ShootAt({0, 0});
    EXPECT_EQ(Profile().Gold(), 9);
    EXPECT_TRUE(Find("OutOfCoin"));
    EXPECT_TRUE(store.IsOpen());
    GuiManager::HidePanel(&store);
    Wait(2);

    Tap(OnScreen({0, 0}));
    EXPECT_FALSE(store.IsOpen());
    // By now 4.8 seconds have passed since the first notice but only 2.8 since the second, so it
    // is still up only if the second touch restarted its time.
    Wait(2.8);
    EXPECT_TRUE(Find("OutOfCoin")) << "the second touch began its three seconds anew";
    Wait(0.3);
    EXPECT_FALSE(Find("OutOfCoin"));

    Tap(OnScreen({0, 0}));
    // Enough gold removes the notice at the next step, without waiting for its time to run out.
    Profile().SetGold(40);
    Step();
    EXPECT_FALSE(Find("OutOfCoin"));
}

TEST_F(HudTest, ACoinFliesAtItsSpeedAndIsGreetedEvenWhenItStartsOnItsTarget) {
    SitDown();
    KyGoldHudPanel& panel = *seat->goldHudPanel;
    // A distance of zero means a flight of no length: the coin must still arrive, be greeted and
    // go back to its pool.
    for (const float distance : {1.2f, 0.0f}) {
        const double sent = Time::GameTime();
        KyGuiCollectibleManager::Instance()->SpawnUICoin(panel.GetTargetPos("") + kUp * distance, panel, 1);
        ASSERT_TRUE(WaitUntil([] { return Find("CoinOver") != nullptr; }));
        EXPECT_NEAR(Time::GameTime() - sent, distance / KySimpleCoin::FLY_SPEED, 0.02);
        EXPECT_EQ(InUse("guieffects"), 0);
        Wait(0.55);
        EXPECT_FALSE(Find("CoinOver"));
    }
}

TEST_F(HudTest, AnAmountRisesAwayFromItsSeatUnmirroredAndFades) {
    SitDown();
    for (const Side side : {Side::Top, Side::Left, Side::Bottom}) {
        const GameObject& anchor = AddConsole(*Find("HUD"), "Anchor", {side});
        KyGuiCollectibleManager::Instance()->SpawnUICoinTextMulti(anchor, 25);
        const GameObject& text = *Find("id_eff_coin_text");
        const Label& label = *text.GetInChildren<Label>();
        // The amount is opaque for 24 frames and then fades until frame 60, so at frame 42 it is
        // (42 - 24) / 36 = half gone. Position and rotation are measured against the anchor, so
        // each side has its own upward direction.
        Step(24);
        EXPECT_NEAR(label.color.a, 1, 0.01);
        EXPECT_LT(glm::distance(text.Position(), anchor.Position() + anchor.Up() * 0.2f), 0.001);
        EXPECT_LT(AngleBetween(text.Rotation(), anchor.Rotation()), 0.1);
        Step(18);
        EXPECT_NEAR(label.color.a, 0.5, 0.01);
        Step(20);
        EXPECT_FALSE(text.IsActiveSelf());
    }
}

// Where a widget lies on the screen, y up.
Rect ScreenRect(const Widget& widget, Vec2 size) {
    const Camera& camera = *GuiManager::Instance().uiCamera;
    const Rect local = Rect::Around(widget.LocalRect().Centre(), size);
    const Pose& pose = widget.Object().WorldPose();
    const Vec2 low{camera.WorldToScreenPoint(pose.TransformPoint({local.min, 0}))};
    const Vec2 high{camera.WorldToScreenPoint(pose.TransformPoint({local.max, 0}))};
    // A turned widget can swap its projected corners, so they are sorted again into low and high.
    return Rect{glm::min(low, high), glm::max(low, high)};
}

TEST_F(HudTest, AnAmountWonRisesWhollyOnTheScreenAndClearOfTheLevelBar) {
    SitDown();
    Rect levelBar = ScreenRect(*Find("LevelPanel/Badge")->Get<Widget>(), Vec2(72));
    // Only the far corner of the bar is added; the rectangle that grows to reach it takes in the
    // stretch between badge and corner.
    levelBar = levelBar.Including(ScreenRect(*Find("XpBar")->Get<Widget>(), {196, 28}).max);
    const Rect screen{{0, 0}, {1280, 720}};
    // Fish caught at the right edge, at the top, and under the level bar; the last is an amount far from any edge.
    for (const Vec2 caught : {Vec2(1279, 360), Vec2(640, 719), Vec2(80, 690), Vec2(640, 300)}) {
        SCOPED_TRACE(fmt::format("caught at {} {}", caught.x, caught.y));
        // The camera's height is used as the depth, which puts the point on the sea at height 0.
        const Vec3 sea = Camera::Main()->ScreenToWorldPoint(caught, Camera::Main()->Object().Position().y);
        KyGuiCollectibleManager::Instance()->SpawnWorldGold({sea.x, 0, sea.z}, seat->goldHudPanel.Get(), 12345);
        const Label& label = *Find("id_eff_coin_text")->GetInChildren<Label>();
        // The layout is measured in units of the font size, so it is scaled by the size actually
        // fitted.
        const Vec2 size = Vec2(label.Layout().Width(), label.Layout().Height()) * label.FittedFontSize();
        const Rect first = ScreenRect(label, size);
        if (caught == Vec2(640, 300)) {
            EXPECT_LT(glm::distance(first.Centre(), caught), 1) << "moved for nothing";
        }
        for (int frame = 0; frame < 60; ++frame) {
            const Rect now = ScreenRect(label, size);
            EXPECT_EQ(now.Intersection(screen), now) << "cut off at frame " << frame;
            EXPECT_FALSE(now.Overlaps(levelBar)) << "over the level bar at frame " << frame;
            Step();
        }
        // With the 60 frames above this outlasts the amount, so the next round's lookup by name
        // finds the new one.
        Step(5);
    }
}

TEST_F(EngineTest, AHintFadesInStepsAndThenHides) {
    GameObject& hint = GameObject::Create("Hint");
    auto& fade = hint.Add<KyTextFadeOut>();
    fade.label = hint.Add<Label>();
    fade.stepTime = 0.25f;
    fade.StartEffect();
    Step();
    // Each step of 0.25 seconds is 15 frames, and the first is spent fully opaque. The hint is
    // hidden at the end of the fourth with its alpha left at 0.25; it does not pass through 0.
    for (const float alpha : {1.0f, 0.75f, 0.5f, 0.25f}) {
        EXPECT_TRUE(hint.IsActiveSelf());
        Step(15);
        EXPECT_FLOAT_EQ(fade.label->color.a, alpha);
    }
    EXPECT_FALSE(hint.IsActiveSelf());
}

}  // namespace
}  // namespace sb::test
