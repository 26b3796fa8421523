#include "scenes/table/hud.h"
#include "engine/ui/label.h"
#include "gameplay/effects/text_fade_out.h"
#include "scenes/table/table.h"
#include "seat_fixture.h"
#include "ui/dialogs/gui_manager.h"

namespace sb::test {
namespace {

using HudTest = SeatTest;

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
    EXPECT_NEAR(std::stoi(TextAt("GoldLabel")), 700, 11);
    Profile().SetGold(460);
    Step(30);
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
    Wait(2.8);
    EXPECT_TRUE(Find("OutOfCoin")) << "the second touch began its three seconds anew";
    Wait(0.3);
    EXPECT_FALSE(Find("OutOfCoin"));

    Tap(OnScreen({0, 0}));
    Profile().SetGold(40);
    Step();
    EXPECT_FALSE(Find("OutOfCoin"));
}

TEST_F(HudTest, ACoinFliesAtItsSpeedAndIsGreetedEvenWhenItStartsOnItsTarget) {
    SitDown();
    KyGoldHudPanel& panel = *seat->goldHudPanel;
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

TEST_F(EngineTest, AHintFadesInStepsAndThenHides) {
    GameObject& hint = GameObject::Create("Hint");
    auto& fade = hint.Add<KyTextFadeOut>();
    fade.label = hint.Add<Label>();
    fade.stepTime = 0.25f;
    fade.StartEffect();
    Step();
    for (const float alpha : {1.0f, 0.75f, 0.5f, 0.25f}) {
        EXPECT_TRUE(hint.IsActiveSelf());
        Step(15);
        EXPECT_FLOAT_EQ(fade.label->color.a, alpha);
    }
    EXPECT_FALSE(hint.IsActiveSelf());
}

}  // namespace
}  // namespace sb::test
