/*
 * Plays the single-player seat through clicks, touches and waiting, with direct calls where chance
 * or timing would get in the way, and then checks the profile, the labels and the seat's own
 * counters. SitDown loads the scene, so stock and meters that the HUD should open with are put in
 * the profile before it. Gold that is won rests in uncollectedGold before it reaches the profile,
 * and several tests disable the seat to hold it there while a save, a scene change or a kill
 * happens. The last two tests fire no bullets: they roll the kill logic directly and compare the
 * measured shares with the configured rates.
 */
#include "engine/physics/collider.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/parse.h"
#include "gameplay/effects/collectibles.h"
#include "gameplay/seat/gambling_logic.h"
#include "seat_fixture.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/hud/gun_hud_panel.h"
#include "ui/notices/notices.h"

namespace sb::test {
namespace {

using Kind = InputEvent::Kind;
using Meters = KyPlayerProfile::Meters;

const ConfigLevelRecord& LevelRecord(int level) {
    return *ConfigManager::configLevel->GetLevel(level);
}

TEST_F(SeatTest, AShotCostsGoldAndEarnsExperienceAndItsKillPaysAtTheBetItLeftWith) {
    SitDown();
    PutFish({0, 4}, kDoomed, 7);
    Click("IncBtn");
    Click("IncBtn");
    Click("BetBtn");
    ShootAt({0, 4});
    // Two steps up from gun 1 give gun 3, whose shot at bet 2 costs 3 * 2 = 6. The same 6 is
    // booked as experience and on the meter of bet 2.
    EXPECT_EQ(Profile().Gold(), kPurse - 6);
    EXPECT_EQ(Profile().Xp(), 6);
    EXPECT_EQ(Profile().Powerups(), (Meters{{"2", 6}}));

    // The bet goes back to 1 while the bullet is still under way. The price of 7 must still be
    // paid at bet 2, as 14; at the new bet the text would read "+7".
    Click("BetBtn");
    ASSERT_EQ(TextAt("BetBtn"), "X 1");
    ASSERT_TRUE(WaitUntil([&] { return seat->uncollectedGold > 0; }));
    EXPECT_EQ(seat->uncollectedGold, 28) << "listed twice, paid twice";
    EXPECT_EQ(TextAt("id_eff_coin_text"), "+14");
    Wait(2);
    // 1000 - 6 + 28 = 1022. The wait lets the coins arrive and the effects return to their pool,
    // which the last check relies on.
    EXPECT_EQ(Profile().Gold(), kPurse + 22);
    EXPECT_EQ(TextAt("GoldLabel"), "1,022");
    EXPECT_EQ(Heard("sound_coin01") + Heard("sound_coin02"), 1);
    EXPECT_EQ(InUse("guieffects"), 0);
}

// In the real seasons: every gold piece gained was announced by a rising "+N", and every one spent became experience.
TEST_F(SeatTest, TheBooksBalanceOverAMinuteOfPlay) {
    // SitDown is left out on purpose of the test: it would stop the seasons that supply the fish
    // here.
    Enter(KyScenes::Single);
    seat = World::Get().Find<KyPlayerController>();
    seat->SetCurrentGun(5);
    int announced = 0;
    std::map<const KyCoinText*, float> lastAlpha;
    const auto watch = [&] {
        std::map<const KyCoinText*, float> alphas;
        for (const KyCoinText* text : World::Get().FindAll<KyCoinText>()) {
            alphas[text] = text->label->color.a;
            // Text objects are reused, so a known pointer may carry a new message. A text only
            // fades while it is shown, so an alpha above that of the last look marks a new
            // announcement, and an equal or lower one is the same text still fading.
            const bool isNew = !lastAlpha.contains(text) || alphas[text] > lastAlpha[text];
            if (isNew) announced += ParseNumber<int>(text->label->Text()).value_or(0);
        }
        lastAlpha = std::move(alphas);
    };
    Touch(Kind::FingerDown, OnScreen({0, 0}));
    for (int frame = 0; frame < 3600; ++frame) {
        Touch(Kind::FingerMove, OnScreen({10 * std::sin(static_cast<float>(frame) / 100), 0}));
        watch();
    }
    EXPECT_GT(announced, 300);
    EXPECT_GT(Profile().Level(), 1);
    // This is worked out before the reboot, when some gold may be announced but not yet collected.
    // The sum holds only if quitting pays that gold in.
    const int expected = kPurse - Profile().Xp() + announced;
    Reboot();
    EXPECT_EQ(Profile().Gold(), expected);
}

TEST_F(SeatTest, TheScoreShowsWhenThePricesWithoutTheBetReachFifty) {
    SitDown();
    const auto killAtBetTwo = [&](std::initializer_list<int> prices) {
        // The list starts with a null entry, which CalculateHitRate has to pass over.
        std::vector<KyFish*> victims{nullptr};
        for (const int price : prices) victims.push_back(&PutFish({0, 0}, kDoomed, price));
        seat->CalculateHitRate(Gun(), victims, 2);
        Wait(0.5);
    };
    // 9 + 20 + 20 = 49 keeps the panel shut, although the payout at bet 2 is 98. The next haul
    // adds up to 50, which opens it, and the panel then shows the payout, 50 * 2 = 100.
    killAtBetTwo({9, 20, 20});
    EXPECT_FALSE(GuiManager::Instance().guiScore->IsOpen());
    killAtBetTwo({10, 20, 20});
    EXPECT_EQ(World::Get().Find<UIScore>()->score->Text(), "100");
}

// Prices come from a table, which bounds them, but neither the bet nor a net full of fish is bounded with them.
TEST_F(SeatTest, AHaulPastTheLargestIntSaturates) {
    SitDown();
    const int most = std::numeric_limits<int>::max();
    // Two fish at the largest int, paid at bet 2, come to four times what an int can hold.
    const std::vector<KyFish*> victims{&PutFish({0, 0}, kDoomed, most), &PutFish({0, 0}, kDoomed, most)};
    seat->CalculateHitRate(Gun(), victims, 2);
    Wait(0.5);
    ASSERT_TRUE(GuiManager::Instance().guiScore->IsOpen());
    EXPECT_EQ(World::Get().Find<UIScore>()->score->Text(), "2147483647");
    Wait(2);
    // The purse already holds 1000, so this second addition must stop at the limit too instead of
    // wrapping round.
    EXPECT_EQ(Profile().Gold(), most);
}

TEST_F(SeatTest, GoldStillUncollectedIsKeptWhenTheSceneEndsOrTheGameQuits) {
    SitDown();
    seat->SpawnCollectGold(30);
    // With the seat disabled, the 30 is not collected in the ordinary way before the scene goes.
    seat->SetEnabled(false);
    engine->world.LoadScene(KyScenes::MainMenu);
    Step();
    EXPECT_EQ(Profile().Gold(), kPurse + 30);

    SitDown();
    seat->SpawnCollectGold(500);
    Reboot();
    EXPECT_EQ(Profile().Gold(), kPurse + 530);
}

TEST_F(SeatTest, GoingToTheBackgroundLetsGoOfTheTriggerAndSavesWhatWasWonBeforeAKill) {
    SitDown();
    Touch(InputEvent::Kind::FingerDown, OnScreen({0, 3}));
    Wait(1);
    ASSERT_LT(Profile().Gold(), kPurse) << "the gun fires while the finger is down";
    seat->SpawnCollectGold(30);
    // The expected total is taken before the pause, as what is in the purse plus the 30 still
    // uncollected.
    const int shown = Profile().Gold() + 30;
    const int xp = Profile().Xp();
    Pause();
    EXPECT_EQ(seat->uncollectedGold, 0);
    EXPECT_EQ(Profile().Gold(), shown);
    // The test never lifts the finger, so the gold would go on falling here if the pause had not
    // released the trigger.
    Wait(2);
    EXPECT_EQ(Profile().Gold(), shown) << "nothing is spent in the background";

    // A kill gives the game no chance to save on its way out, so these values can come only from
    // what was saved earlier.
    RebootAfterKill();
    EXPECT_EQ(Profile().Gold(), shown);
    EXPECT_EQ(Profile().Xp(), xp);
}

TEST_F(SeatTest, GainsOneLevelAtATimeIsPaidForTheOneLeftAndStopsAtTheLast) {
    const int last = ConfigManager::configLevel->Records().back().level;
    Profile().SetLevel(last - 2);
    SitDown();
    // The experience is enough for more than one level, yet a single call may raise the level by
    // one only. The reward comes from the record of the level that was left, last - 2.
    seat->AddXP(LevelRecord(last).accountXP * 2);
    EXPECT_EQ(Profile().Level(), last - 1);
    EXPECT_EQ(seat->uncollectedGold, LevelRecord(last - 2).gold);
    EXPECT_TRUE(GuiManager::Instance().guiLevelUp->IsOpen());
    // A negative amount must not set off the level-up that is still due.
    seat->AddXP(-1);
    EXPECT_EQ(Profile().Level(), last - 1);
    // One point is enough to reach the last level, as the experience for it is already there. The
    // other call finds no further level, so the purse ends with exactly two rewards.
    seat->AddXP(1);
    seat->AddXP(1);
    Wait(1);
    EXPECT_EQ(TextAt("LevelPanel"), std::to_string(last));
    EXPECT_EQ(Profile().Gold(), kPurse + LevelRecord(last - 2).gold + LevelRecord(last - 1).gold);
}

// The periodic save may come between a kill and its collection, and the game be killed after it.
TEST_F(SeatTest, NoSaveKeepsAShotWithoutTheCatchItMade) {
    SitDown();
    PutFish({0, 4}, kDoomed, 7);
    ShootAt({0, 4});
    ASSERT_TRUE(WaitUntil([&] { return seat->uncollectedGold > 0; }));
    const int owed = Profile().Gold() + seat->uncollectedGold;
    // No collection comes before the save.
    seat->SetEnabled(false);
    // Long enough for the periodic save to run while the catch is still uncollected.
    Wait(3.5);
    RebootAfterKill();
    EXPECT_EQ(Profile().Gold(), owed);
}

// The periodic save may come between a level-up and the collection of its reward, and the game be killed after it.
TEST_F(SeatTest, ALevelAndItsRewardAreSavedTogether) {
    SitDown();
    seat->AddXP(LevelRecord(2).accountXP);
    ASSERT_GT(seat->uncollectedGold, 0);
    seat->SetEnabled(false);
    Wait(3.5);
    RebootAfterKill();
    EXPECT_EQ(Profile().Level(), 2);
    EXPECT_EQ(Profile().Gold(), kPurse + LevelRecord(1).gold);
}

TEST_F(SeatTest, TheBetCyclesAsFarAsTheLevelAndTheGoldAllow) {
    SitDown();
    seat->SetCurrentGun(4);
    // Gun 4 costs 4 times the bet. With 200 gold, bet 50 is just affordable (4 * 50 = 200); with
    // 19, bet 3 costs 12 but bet 5 would cost 20; with 7, even bet 2 costs 8. At level 10 the
    // limit is bet 10, and level 999 allows nothing above 1.
    const struct {
        int level;
        int gold;
        std::vector<int> bets;
    } cases[] = {{50, 200, {2, 3, 5, 10, 20, 30, 50, 1}},
                 {10, 200, {2, 3, 5, 10, 1}},
                 {50, 19, {2, 3, 1}},
                 {50, 7, {1}},
                 {999, 200, {1}}};
    // Each list ends in 1, so each case starts from bet 1. The cases depend on that if they are
    // reordered or extended.
    for (const auto& [level, gold, bets] : cases) {
        Profile().SetLevel(level);
        Profile().SetGold(gold);
        for (const int bet : bets) EXPECT_EQ(seat->TurnBetMultiplier(), bet) << level << " " << gold;
    }
}

TEST_F(SeatTest, ASpecialGunComesByASwapFiresAsTheFingerLiftsAndGivesWayToTheLastNormalGun) {
    Profile().SetNuke(1);
    Profile().SetLightning(1);
    SitDown();
    Click("DecBtn");
    ASSERT_EQ(Gun().Id(), 10) << "the buttons pass over the special guns";
    Click("Nuke");
    // A tap in the middle of the swap must neither fire nor disturb it; the nuke count checked
    // further down would show a shot.
    Tap(OnScreen({5, 0}));
    Wait(kSwapTime - 0.1);
    EXPECT_TRUE(seat->IsSwappingGun());
    Wait(0.15);
    EXPECT_FALSE(seat->IsSwappingGun());
    EXPECT_FALSE(Find("BetBtn")->Get<Collider>()->IsEnabled());

    // A special gun only aims while the finger is down. The count stays at 1 through a whole
    // second of holding and drops when the finger lifts.
    Touch(Kind::FingerDown, OnScreen({0, 0}));
    Wait(1);
    EXPECT_EQ(Profile().Nuke(), 1);
    Touch(Kind::FingerUp, OnScreen({0, 0}));
    EXPECT_EQ(Profile().Nuke(), 0);
    EXPECT_FALSE(IsVisible("Nuke/Face/Icon"));

    // A choice made while the normal gun is rising is ignored, and leaves the bet button alive.
    Wait(0.9);
    Choose("Lightning");
    EXPECT_EQ(Gun().Id(), 10);
    EXPECT_TRUE(Find("BetBtn")->Get<Collider>()->IsEnabled());
    // The swap back has run its full course, with the anchor at rest, and the special shot cost no
    // gold.
    EXPECT_EQ(seat->gunAnchor->LocalPosition(), Vec3(0));
    EXPECT_EQ(Profile().Gold(), kPurse);
}

TEST_F(SeatTest, EachBetHasItsOwnMeterAndAFullOneBuysOneShotAtThatBet) {
    const int cap = ConfigManager::configPowerup->GetGoldLimitForMultiplier(2);
    // Gun 1 at bet 2 adds 2 a shot: cap - 3 becomes cap - 1, still short, and the second shot
    // would give cap + 1 but is held at cap. The unknown key "junk" must come through untouched.
    Profile().SetProperty(KyProfileProperty::POWER_UP, Meters{{"1", 5}, {"2", cap - 3}, {"junk", 9}});
    SitDown();
    const KyGunHudPanel& panel = *seat->gunHudPanel;
    Click("BetBtn");
    ShootAt({0, 0});
    EXPECT_FALSE(IsVisible("Powerup/Face/Icon"));
    ShootAt({0, 0});
    EXPECT_EQ(seat->powerups[2], cap);
    EXPECT_EQ(panel.progressBar->fillAmount, panel.progressBarMax);
    EXPECT_EQ(Heard("sound_enable_powerup"), 1);
    // At bet 1 the meter holds only 5, so the icon hides; back at bet 2 it has a full meter again.
    Click("BetBtn");
    EXPECT_FALSE(IsVisible("Powerup/Face/Icon"));
    Click("BetBtn");

    Choose("Powerup");
    PutFish({0, 0}, kDoomed, 5);
    ShootAt({0, 0});
    Wait(2);
    // The two ordinary shots cost 2 each and the power-up shot nothing. The 20 is the price 5 at
    // bet 2, counted twice.
    EXPECT_EQ(Profile().Gold(), kPurse - 4 + 20);
    EXPECT_EQ(Profile().Powerups(), (Meters{{"1", 5}, {"2", 0}, {"junk", 9}}));
    EXPECT_EQ(panel.progressBar->fillAmount, 0);
    EXPECT_EQ(Gun().Id(), 1);
}

TEST_F(SeatTest, ADroppedWeaponIsStockedAtOnceAndShownWhenItArrives) {
    SitDown();
    ConfigFishRecord turtle = *ConfigManager::configFish->GetFishByID(16);
    turtle.rate = kDoomed;
    turtle.price = 0;
    KyFish* victim = &PutFish({-8, 5});
    // The fish now points at a local copy with the drop rates of fish 16, so the copy has to
    // outlive the kills below.
    victim->configFish = &turtle;
    // Drops are random, so the same fish is killed until a nuke falls, with a bound that keeps a
    // broken drop from looping forever. A price of 0 keeps gold out of it.
    for (int kill = 0; kill < 1000 && Profile().Nuke() == 0; ++kill) seat->CalculateHitRate(Gun(), {&victim, 1}, 1);
    EXPECT_EQ(Profile().Nuke(), 1);
    EXPECT_FALSE(IsVisible("Nuke/Face/Icon"));
    Wait(2);
    EXPECT_TRUE(IsVisible("Nuke/Face/Icon"));
    EXPECT_EQ(TextAt("Nuke"), "1");
}

TEST_F(SeatTest, OneFingerHoldsTheSeatAndMaySlideOverTheHudButNotStartOnIt) {
    SitDown();
    const Vec2 betButton{916, 36};
    Touch(Kind::FingerDown, betButton, 2);
    EXPECT_EQ(Gun().State(), GunState::Idle);
    Touch(Kind::FingerCancel, betButton, 2);

    Touch(Kind::FingerDown, OnScreen({0, 0}), 0);
    Touch(Kind::FingerDown, OnScreen({-5, 0}), 1);
    // Finger 1 is ignored from start to end: its move must not turn the gun and its lift must not
    // stop finger 0's fire.
    Touch(Kind::FingerMove, OnScreen({-6, 0}), 1);
    Touch(Kind::FingerUp, OnScreen({-6, 0}), 1);
    EXPECT_EQ(Gun().State(), GunState::Firing);
    // The remainder folds whole turns away, so 360 degrees counts as 0.
    EXPECT_NEAR(std::remainder(Gun().angleRotate, 360), 0, 0.01);

    Touch(Kind::FingerMove, betButton, 0);
    EXPECT_NEAR(Gun().angleRotate, 90, 1);
    Touch(Kind::FingerCancel, betButton, 0);
    EXPECT_EQ(Gun().State(), GunState::Idle);
    EXPECT_FALSE(seat->isDragging);
}

TEST_F(SeatTest, AFingerLaidOnTheSeatDuringASwapHoldsNothing) {
    Profile().SetNuke(1);
    SitDown();
    const Vec2 sea = OnScreen({0, 0});
    Click("Nuke");
    Touch(Kind::FingerDown, sea, 1);
    Wait(kSwapTime + 0.1);
    Touch(Kind::FingerDown, OnScreen({4, 0}), 2);
    Touch(Kind::FingerUp, sea, 1);
    EXPECT_EQ(Profile().Nuke(), 1) << "the ignored finger fired the nuke another one aims";
    EXPECT_TRUE(seat->isDragging);
    Touch(Kind::FingerUp, OnScreen({4, 0}), 2);
    EXPECT_EQ(Profile().Nuke(), 0);

    // On the way back to the normal gun.
    Touch(Kind::FingerDown, sea, 1);
    Wait(kSwapTime + 0.1);
    ASSERT_FALSE(IsSpecialGun(Gun().Id()));
    Touch(Kind::FingerDown, sea, 2);
    Touch(Kind::FingerUp, sea, 1);
    EXPECT_EQ(Gun().State(), GunState::Firing) << "the ignored finger stopped another one's fire";
    Touch(Kind::FingerUp, sea, 2);
    EXPECT_EQ(Gun().State(), GunState::Idle);
}

TEST_F(SeatTest, AWeaponBeingAimedIsKeptWhenTheFingerIsTakenAway) {
    Profile().SetNuke(1);
    SitDown();
    Choose("Nuke");
    // Unlike a lift, a cancelled touch must not fire. The gun stays mounted, and the tap that
    // follows spends the nuke.
    Touch(Kind::FingerDown, OnScreen({0, 0}));
    Touch(Kind::FingerCancel, OnScreen({0, 0}));
    EXPECT_EQ(Profile().Nuke(), 1);
    ShootAt({0, 0});
    EXPECT_EQ(Profile().Nuke(), 0);
}

constexpr int kRolls = 200'000;

// Four standard deviations of a share measured over that many trials.
double Tolerance(double share, double trials) {
    // For a share of 0.5 over 200,000 trials this is about 0.0045. For a share of 0 or 1 it is 0,
    // so those cases must match exactly.
    return 4 * std::sqrt(share * (1 - share) / trials);
}

TEST_F(SeatTest, KillsComeAtTheProductOfPayoutFishGunAndScalar) {
    SitDown();
    KyGamblingLogic& logic = KyGamblingLogic::Instance();
    // The payout is a percentage: 80 with rates 0.1 and 2.5 gives 0.8 * 0.1 * 2.5 = 0.2. Products
    // outside 0 to 1 are held at the ends, so 0.8 * 2 always kills and a negative rate never does.
    const struct {
        int payout;
        float fishRate;
        float gunRate;
        float scalar;
        double share;
    } cases[] = {{100, 0.5f, 1, 1, 0.5}, {80, 0.1f, 2.5f, 1, 0.2}, {150, 0.005f, 1, 1.6f, 0.012},
                 {80, 2, 1, 1, 1},       {0, 2, 1, 1, 0},          {100, -1, 1, 1, 0}};
    for (const auto& [payout, fishRate, gunRate, scalar, share] : cases) {
        const ConfigGunRecord* mounted = Gun().ConfigGun();
        ConfigGunRecord record = *mounted;
        record.hitRateMultiplier = gunRate;
        Gun().Setup(*seat, record);
        const KyFish& fish = PutFish({0, 0}, fishRate);
        double kills = 0;
        int drop = 0;
        for (int i = 0; i < kRolls; ++i) kills += logic.FishWillBeDie(&Gun(), &fish, payout, scalar, drop);
        EXPECT_NEAR(kills / kRolls, share, Tolerance(share, kRolls));
        // The altered record is local to this pass of the loop, so the mounted one goes back
        // before it disappears.
        Gun().Setup(*seat, *mounted);
    }

    const KyFish& doomed = PutFish({0, 0}, kDoomed);
    int drop = 0;
    // Even at a rate that kills on every roll, a null payout source, gun or fish means no kill.
    EXPECT_FALSE(logic.FishWillBeDie(&Gun(), &doomed, nullptr, drop));
    EXPECT_FALSE(logic.FishWillBeDie(nullptr, &doomed, 100, 1, drop));
    EXPECT_FALSE(logic.FishWillBeDie(&Gun(), nullptr, 100, 1, drop));
}

TEST_F(SeatTest, WeaponsDropAtEachFishsRatesAndOnlyToNormalGuns) {
    using namespace KyGameConstant;
    SitDown();
    KyFish& fish = PutFish({0, 0});
    const auto countDrops = [&](ConfigFishRecord record) {
        record.rate = kDoomed;
        const ConfigFishRecord* before = std::exchange(fish.configFish, &record);
        std::map<int, double> drops;
        // The count is raised in the loop's step, after the body has written the drop of this
        // roll.
        for (int i = 0, drop = 0; i < kRolls; ++i, ++drops[drop]) {
            KyGamblingLogic::Instance().FishWillBeDie(&Gun(), &fish, 100, 1, drop);
        }
        fish.configFish = before;
        return drops;
    };
    for (const int id : {1, 3, 16}) {
        const auto& rates = *ConfigManager::configFish->GetPowerupRates(id);
        auto drops = countDrops(*ConfigManager::configFish->GetFishByID(id));
        const double all = drops[LIGHTNING_GUN] + drops[NUKE_GUN];
        // The first rate is the share of kills that drop anything. The lightning rate is a share
        // of those drops, not of the rolls, so its tolerance is taken over the number of drops.
        EXPECT_NEAR(all / kRolls, rates.at(POWERUP_GUN), Tolerance(rates.at(POWERUP_GUN), kRolls));
        EXPECT_NEAR(drops[LIGHTNING_GUN] / all, rates.at(LIGHTNING_GUN), Tolerance(rates.at(LIGHTNING_GUN), all));
    }

    seat->SetCurrentGun("gun_nuke");
    EXPECT_EQ(countDrops(*ConfigManager::configFish->GetFishByID(16))[KyGamblingLogic::kNoDrop], kRolls);
}

}  // namespace
}  // namespace sb::test
