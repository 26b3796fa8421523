/*
 * Plays the four-seat table, where the players share one profile: its gold must equal the gold of
 * the taken seats, and its weapons are the owner's stock plus those won at the table. Seat 0 is
 * the host, who cannot leave and who takes over what a leaving seat hands on. The tests move gold,
 * weapons and winnings between seats, through the controls or straight through the manager, and
 * check both the seats and the profile after closing, quitting, saving or being killed. Others
 * follow the circle menus, the dragging of gold packs and the touch zones through time. The last
 * one drives random actions and checks the books at each frame.
 */
#include <cmath>
#include <functional>
#include <utility>

#include "data/config_manager.h"
#include "engine/physics/collider.h"
#include "engine/ui/sprite.h"
#include "gameplay/guns/gun.h"
#include "gameplay/table/circle_menu.h"
#include "gameplay/table/multi_player_manager.h"
#include "gameplay/table/multi_summary.h"
#include "gameplay/table/player_multi_controller.h"
#include "gameplay/table/touch_zone.h"
#include "meta/free_gold/gold_timers.h"
#include "shell/scenes.h"
#include "support/game_test.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/hud/gold_hud_panel.h"

namespace sb {
namespace {

using Kind = InputEvent::Kind;
using Seat = KyPlayerMultiController;
using KyGameConstant::LIGHTNING_GUN;
using KyGameConstant::NUKE_GUN;

// In each seat's zone, clear of its controls: bottom, left, top, right.
constexpr std::array<Vec2, 4> kAim{{{640, 290}, {290, 360}, {640, 430}, {990, 360}}};
constexpr std::array kNames{"Bottom", "Left", "Top", "Right"};

// The profile is filled before the table is entered, because the host's seat takes its opening
// gold from it. The two nukes are the owner's and do not show up in any seat's own count.
class SharedTable : public test::GameTest {
protected:
    void SetUp() override {
        Boot();
        Profile().SetGold(5000);
        Profile().SetNuke(2);
        Enter(KyScenes::Multi);
    }

    static KyMultiPlayerManager& Table() { return KyMultiPlayerManager::Instance(); }
    static Seat& At(std::size_t seat) { return *Table().Players().at(seat); }
    static std::string Control(std::size_t seat, const std::string& name) {
        // Seat 2 with "SkillBtn" gives "TopConsole/SkillBtn". The brackets matter: they make a
        // std::string first, as two plain character pointers cannot be added.
        return kNames.at(seat) + ("Console/" + name);
    }
    static Vec2 PlaceOf(const std::string& path) {
        // Controls are seen by the interface's own camera, so the main camera would put the finger
        // in the wrong place.
        return GuiManager::Instance().uiCamera->WorldToScreenPoint(Find(path)->Position());
    }
    static int Cap(int bet) { return ConfigManager::configPowerup->GetGoldLimitForMultiplier(bet); }
    // Hands over gold as a dropped pack would, without the menu and the drag.
    static void Give(std::size_t from, std::size_t to, int gold) {
        Table().ShareCoin(At(from), &At(to).touchZone->Object(), Vec3(0), gold);
    }

    void Join(std::size_t seat) {
        Click(Control(seat, "ToggleOn"));
        Wait(0.5);
    }
    void Leave(std::size_t seat) {
        // Goes straight to the manager, past the hold and the second press that the console asks
        // for.
        Table().Hide(At(seat));
        Wait(0.5);
    }
};

TEST_F(SharedTable, OpensWithTheHostAndThePlayerFacingItAndOffersNoFreeGold) {
    EXPECT_EQ(At(0).Gold(), 5000);
    EXPECT_EQ(At(2).Gold(), 0);
    EXPECT_TRUE(At(0).isActive && At(2).isActive);
    EXPECT_FALSE(At(1).isActive || At(3).isActive);
    EXPECT_EQ(Profile().Gold(), 5000);
    // The profile's gold is the seats' here, and gold from nowhere would break that.
    EXPECT_TRUE(World::Get().FindAll<KyHourlyGoldController>(Inactive::Include).empty());
    EXPECT_TRUE(World::Get().FindAll<KyActiveGoldController>(Inactive::Include).empty());
    EXPECT_FALSE(Find("AddGoldBtn"));
}

TEST_F(SharedTable, ALeavingSeatHandsTheHostItsGoldWeaponsAndFullMeters) {
    // The shared 350 comes back with the leaving seat, so the host is at 5000 again. Of the two
    // meters only the full one, for bet 10, is handed on; the single point at bet 5 is lost.
    Give(0, 2, 350);
    At(2).IncreasePowerup(NUKE_GUN);
    At(2).IncreasePowerup(10, Cap(10));
    At(2).IncreasePowerup(5, 1);
    Leave(2);
    // The host's own departure is refused, which the first check below confirms.
    Leave(0);

    EXPECT_TRUE(At(0).isActive);
    EXPECT_EQ(At(0).Gold(), 5000);
    EXPECT_EQ(At(0).Nuke(), 1);
    EXPECT_EQ(At(0).powerups, (std::map<int, std::int64_t>{{10, Cap(10)}}));
    // The owner's 2 and the 1 that seat 2 won; the host's seat counts only the won one.
    EXPECT_EQ(Profile().Nuke(), 3);
    EXPECT_EQ(UIMultiSummary::GetNumberPowerupGuns(), 1);

    // Won by a bullet that was still in flight.
    At(2).IncreasePowerup(LIGHTNING_GUN);
    EXPECT_EQ(At(0).Lightning(), 1);
    EXPECT_EQ(Profile().Lightning(), 1);
}

TEST_F(SharedTable, AWonWeaponIsChosenFromTheCircleMenuAndSpendsNoneOfTheOwners) {
    At(2).IncreasePowerup(NUKE_GUN);
    Click(Control(2, "SkillBtn"));
    Wait(0.5);
    Click(Control(2, "Nuke"));
    Wait(1.5);
    EXPECT_FALSE(At(2).circleMenu->IsShowed());
    EXPECT_EQ(At(2).currentGun->Id(), NUKE_GUN);
    Tap(kAim[2]);
    Wait(1.5);
    EXPECT_EQ(At(2).currentGun->Id(), 1);
    // The win had raised the stock to 3, and the shot took it back to the owner's own 2.
    EXPECT_EQ(Profile().Nuke(), 2);
}

TEST_F(SharedTable, WinningsUncollectedOnAnySeatArePaidWhenTheTableClosesOrTheGameQuits) {
    // The host keeps 4900 and seat 2 has 100. Seat 1 is empty, so its 30 goes to the host, while
    // seat 2 collects its own 7: 4930 + 107 = 5037.
    Give(0, 2, 100);
    At(2).uncollectedGold = 7;
    At(1).uncollectedGold = 30;
    GuiManager::ShowPanel(GuiManager::Instance().guiMultiSummary);
    Wait(1);
    EXPECT_EQ(At(2).Gold(), 107) << "a taken seat collects its own";
    EXPECT_EQ(At(0).Gold(), 4930) << "the host collects for a seat that has left";
    EXPECT_EQ(Profile().Gold(), 5037);
    EXPECT_EQ(TextAt("UIMultiSummary/Coin/Amount"), FormatGold(5037));
    // Caught by a bullet that was still in flight.
    At(2).uncollectedGold = 3;
    // The summary is already open, so its amount has to follow a late catch: 5037 + 3 = 5040.
    Wait(1);
    EXPECT_EQ(TextAt("UIMultiSummary/Coin/Amount"), FormatGold(5040));
    Click("UIMultiSummary/BtnOK");
    WaitForTransition();
    EXPECT_EQ(Scene(), KyScenes::MainMenu);
    EXPECT_EQ(Profile().Gold(), 5040);

    Enter(KyScenes::Multi);
    At(0).uncollectedGold = 7;
    At(1).uncollectedGold = 30;
    // This time the scene is left without the summary, and the 7 and the 30 must still be paid:
    // 5040 + 37 = 5077.
    Enter(KyScenes::MainMenu);
    EXPECT_EQ(Profile().Gold(), 5077);
    Enter(KyScenes::Multi);
    At(2).uncollectedGold = 100;
    At(3).uncollectedGold = 400;
    // Quitting from the table pays in 100 from a taken seat and 400 from an empty one, 500 in all.
    Reboot();
    EXPECT_EQ(Profile().Gold(), 5577);
}

// The periodic save may come before the winnings' collection, and the game be killed after it.
TEST_F(SharedTable, GoingToTheBackgroundOrAPeriodicSaveKeepsEverySeatsWinningsThroughAKill) {
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"background", [this] { Pause(); }},
        {"periodic",
         [this] {
             // Disabled seats do not collect by themselves, so the periodic save meets winnings
             // that are still outstanding.
             for (std::size_t seat = 0; seat < 4; ++seat) At(seat).SetEnabled(false);
             Wait(3.5);
         }},
    };
    for (const auto& [save, make] : saves) {
        SCOPED_TRACE(save);
        // The second pass starts from the state the first one was killed in, so the gold is set
        // back before the table reads it.
        Profile().SetGold(5000);
        Enter(KyScenes::Multi);
        Join(1);
        Give(0, 1, 100);
        Give(0, 2, 200);
        // Seat 1 returns its 100, which leaves the host at 4800 and seat 2 at 200. With the
        // winnings of 5, 7 and 30 added, the profile must come to 5042.
        Leave(1);
        At(0).uncollectedGold = 5;
        At(2).uncollectedGold = 7;
        // Caught by a bullet of the player who has left.
        At(1).uncollectedGold = 30;
        make();
        EXPECT_EQ(At(2).Gold(), 207);
        EXPECT_EQ(At(0).Gold(), 4800 + 30 + 5) << "the host collects for a seat that has left";
        EXPECT_EQ(Profile().Gold(), 5042);

        RebootAfterKill();
        EXPECT_EQ(Profile().Gold(), 5042);
    }
}

TEST_F(SharedTable, LeavingCancelsAGunSwapAndFreesTheFinger) {
    // Finger 1 stays down through the departure and is lifted only after the seat has been taken
    // again.
    Touch(Kind::FingerDown, kAim[2], 1);
    At(2).SetCurrentGun(NUKE_GUN);
    Wait(0.5);
    Leave(2);
    Wait(2);
    // The wait outlasts the swap. If the swap went on after the departure, it would mount a gun on
    // the empty seat.
    EXPECT_FALSE(At(2).currentGun);

    Join(2);
    EXPECT_EQ(At(2).gunAnchor->LocalPosition(), Vec3(0));
    Touch(Kind::FingerDown, kAim[2], 2);
    // The old finger's lift must not release the seat, which finger 2 now holds.
    Touch(Kind::FingerUp, kAim[2], 1);
    EXPECT_TRUE(At(2).isDragging);
}

TEST_F(SharedTable, APackDraggedFromASeatThatLeavesGoesBackToItsMenu) {
    Give(0, 2, 150);
    Click(Control(2, "ShareCoinBtn"));
    Wait(0.5);
    const GameObject* pack = Find(Control(2, "Pack0"));
    // Noted before the drag, because the pack has to return to this very place within its menu.
    const Vec3 home = pack->LocalPosition();
    EXPECT_FALSE(PointerRouter::ObjectAt(PlaceOf(Control(2, "Pack1")))) << "the seat cannot pay 200";
    Touch(Kind::FingerDown, PlaceOf(Control(2, "Pack0")));
    Touch(Kind::FingerMove, kAim[0]);
    ASSERT_EQ(Table().sharingCoinObj, pack);

    // The host receives the 150 as the seat leaves. If the lift over the host's zone still paid
    // out the pack, the host would end up above 5000.
    Leave(2);
    Touch(Kind::FingerUp, kAim[0]);
    EXPECT_FALSE(Table().sharingCoinObj);
    EXPECT_TRUE(pack->IsUnder(At(2).circleMenu->Object()));
    EXPECT_EQ(pack->LocalPosition(), home);
    EXPECT_EQ(At(0).Gold(), 5000);
}

// Degrees, from -180 to 180.
float AngleOf(const KyCircleMenu& menu) {
    // An angle of 200 reads as -160, which lets the tests tell from the sign which side a menu
    // comes from.
    return std::remainder(menu.Object().LocalEulerAngles().z, 360.0f);
}

TEST_F(SharedTable, ACircleMenuSwingsInAndBackTheWayItCameAndTurnsAboutWhenToggledMidSwing) {
    KyCircleMenu& packs = *At(0).circleMenu;
    Click(Control(0, "ShareCoinBtn"));
    EXPECT_GT(AngleOf(packs), 140) << "the gold packs come from 160 degrees";
    Wait(0.35);
    EXPECT_TRUE(packs.IsShowed());
    EXPECT_FLOAT_EQ(AngleOf(packs), 0);

    Click(Control(0, "ShareCoinBtn"));
    // Part of the way through closing, the angle has left 0 but not reached 160, so the next
    // toggle falls in mid-swing.
    Wait(0.15);
    const float partway = AngleOf(packs);
    EXPECT_GT(partway, 30);
    EXPECT_LT(partway, 130);
    packs.Toggle();
    Wait(0.05);
    EXPECT_LT(AngleOf(packs), partway) << "it turns about and opens again";
    Wait(0.3);
    EXPECT_EQ(packs.GetCurrentRotatingType(), KyCircleMenuRotatingType::None);
    EXPECT_TRUE(packs.IsShowed());

    // While a pack is held, no menu of the table opens or closes.
    Table().sharingCoinObj = Find(Control(0, "Pack0"));
    packs.Toggle();
    // The won nuke gives seat 2 a weapon to show, so its menu stays shut because of the held pack
    // and not for want of contents.
    At(2).IncreasePowerup(NUKE_GUN);
    At(2).circleMenu->Toggle(KyCircleMenuType::Skills);
    Wait(0.5);
    EXPECT_TRUE(packs.IsShowed());
    EXPECT_FALSE(At(2).circleMenu->IsShowed());
    Table().sharingCoinObj = nullptr;

    packs.Toggle();
    Wait(0.35);
    EXPECT_FALSE(packs.IsShowed());
    EXPECT_EQ(packs.GetCurrentMenuType(), KyCircleMenuType::None);
    // Closed, the menu rests at the angle it came from, ready for the next opening.
    EXPECT_FLOAT_EQ(AngleOf(packs), 160);
    EXPECT_FALSE(IsVisible(Control(0, "Pack0")));

    Click(Control(2, "SkillBtn"));
    EXPECT_LT(AngleOf(*At(2).circleMenu), -140) << "the weapons come from the other side";
}

TEST_F(SharedTable, OpeningAPlayersGoldPacksPutsAwayAnyOtherSeatsButLeavesTheWeapons) {
    Join(1);
    Give(0, 1, 500);
    Click(Control(1, "ShareCoinBtn"));
    // Seat 2 has its weapons out and seat 1 its gold packs when the host opens gold packs. Only
    // the menu of the same kind has to give way.
    At(2).IncreasePowerup(NUKE_GUN);
    Click(Control(2, "SkillBtn"));
    Wait(0.5);
    Click(Control(0, "ShareCoinBtn"));
    Wait(0.5);
    EXPECT_FALSE(At(1).circleMenu->IsShowed());
    EXPECT_EQ(At(2).circleMenu->GetCurrentMenuType(), KyCircleMenuType::Skills);
    EXPECT_TRUE(At(2).circleMenu->IsShowed());
    EXPECT_TRUE(At(0).circleMenu->IsShowed());
}

TEST_F(SharedTable, ADraggedPackLightsTheOtherPlayersZonesBlinksTheOneUnderItAndPaysTheOneItIsLetGoOver) {
    const auto zone = [](std::size_t seat) -> UITouchZone& { return *At(seat).touchZone; };
    const auto takesDrops = [&](std::size_t seat) { return zone(seat).Object().Get<Collider>()->IsEnabled(); };
    const auto alpha = [&](std::size_t seat) { return zone(seat).background->color.a; };
    Join(3);
    Give(0, 2, 250);
    Click(Control(2, "ShareCoinBtn"));
    Wait(0.5);
    Touch(Kind::FingerDown, PlaceOf(Control(2, "Pack0")));
    // A zone accepts drops only while a pack is being dragged and only if it belongs to another
    // taken seat, so seats 0 and 3 qualify here, and both are shut again after the drop.
    EXPECT_TRUE(takesDrops(0) && takesDrops(3));
    EXPECT_FALSE(takesDrops(2)) << "not its own seat";
    EXPECT_FALSE(zone(1).Object().IsActiveInHierarchy()) << "nobody sits there";
    EXPECT_EQ(zone(3).background->color, zone(3).sharingCoinColor);

    // The zone under the finger blinks, so its alpha falls below 1. Once the finger moves on, that
    // zone must return to full strength while the next one starts to blink.
    Touch(Kind::FingerMove, kAim[3]);
    Wait(0.15);
    EXPECT_LT(alpha(3), 1);
    Touch(Kind::FingerMove, kAim[0]);
    Wait(0.15);
    EXPECT_EQ(alpha(3), 1);
    EXPECT_LT(alpha(0), 1);
    Touch(Kind::FingerMove, kAim[3]);
    Touch(Kind::FingerUp, kAim[3]);
    // The pack is worth 100, which leaves seat 2 with 250 - 100 = 150. Gold only changes seats, so
    // the profile stays at 5000.
    EXPECT_EQ(At(3).Gold(), 100);
    EXPECT_EQ(At(2).Gold(), 150);
    EXPECT_EQ(Profile().Gold(), 5000);
    EXPECT_FALSE(takesDrops(0) || takesDrops(3));
    EXPECT_EQ(alpha(0), 0);
    EXPECT_EQ(alpha(3), 0);
    EXPECT_FALSE(Find(Control(2, "Pack1"))->Get<Collider>()->IsEnabled()) << "150 gold pays no 200";
    Give(0, 2, 100);
    EXPECT_TRUE(Find(Control(2, "Pack1"))->Get<Collider>()->IsEnabled()) << "250 does, with the menu still out";

    // Let go over nobody: nothing moves.
    Touch(Kind::FingerDown, PlaceOf(Control(2, "Pack0")));
    // The middle of the screen lies in no player's zone.
    Touch(Kind::FingerMove, {640, 360});
    Touch(Kind::FingerUp, {640, 360});
    EXPECT_EQ(At(2).Gold(), 250);
    EXPECT_FALSE(Table().sharingCoinObj);
}

TEST_F(SharedTable, AnIdleSeatsZoneGlowsFaintlyUntilItsPlayerShoots) {
    UITouchZone& zone = *At(2).touchZone;
    // The glow is still off after 4.5 seconds without a shot and on after 5.5.
    Wait(4.5);
    EXPECT_EQ(zone.background->color.a, 0);
    Wait(1);
    EXPECT_EQ(zone.background->color, zone.normalColor);
    Touch(Kind::FingerDown, kAim[2]);
    EXPECT_EQ(zone.background->color.a, 0);
    Wait(6);
    EXPECT_EQ(zone.background->color.a, 0) << "still shooting";
    Touch(Kind::FingerUp, kAim[2]);
    // The idle time starts again when the finger lifts. Had it run on during the six seconds of
    // shooting, the zone would have lit up before this.
    Wait(5.1);
    EXPECT_EQ(zone.background->color, zone.normalColor);
}

TEST_F(SharedTable, TheLeaveButtonNeedsAOneSecondHoldAndGoesAwayUnused) {
    Join(3);
    const Vec2 hold = PlaceOf(Control(3, "EnableToggleOff"));
    Touch(Kind::FingerDown, hold);
    // Just short of the second that is needed, so the leave button must not appear.
    Wait(0.9);
    Touch(Kind::FingerUp, hold);
    Wait(0.5);
    EXPECT_FALSE(IsVisible(Control(3, "ToggleOff")));

    Touch(Kind::FingerDown, hold);
    Wait(1.05);
    Touch(Kind::FingerUp, hold);
    EXPECT_TRUE(IsVisible(Control(3, "ToggleOff")));
    // The button is still there after 2.8 seconds and gone after 3.1, when the control that calls
    // it up takes its place again.
    Wait(2.8);
    EXPECT_TRUE(IsVisible(Control(3, "ToggleOff")));
    Wait(0.3);
    EXPECT_FALSE(IsVisible(Control(3, "ToggleOff")));
    EXPECT_TRUE(IsVisible(Control(3, "EnableToggleOff")));

    Touch(Kind::FingerDown, hold);
    Wait(1.05);
    Touch(Kind::FingerUp, hold);
    Click(Control(3, "ToggleOff"));
    // Longer than the button's life of about three seconds, so a timer left running would have
    // brought the hold control back to the empty seat by now.
    Wait(4);
    EXPECT_FALSE(At(3).isActive);
    EXPECT_TRUE(IsVisible(Control(3, "ToggleOn")));
    EXPECT_FALSE(IsVisible(Control(3, "EnableToggleOff")));
    EXPECT_FALSE(IsVisible(Control(0, "EnableToggleOff"))) << "the host never leaves";
}

// Every shot earns experience equal to its cost, so the books can be kept from outside: whatever else changes the
// table's gold must be a catch, and a catch only ever adds. A weapon comes only with a catch, and goes only as a lifted
// finger fires it.
TEST_F(SharedTable, NothingAppearsOrVanishesInALongRunOfJoinsLeavesSharesAndShots) {
    const auto sum = [](auto holding) {
        int total = 0;
        for (const Seat* seat : Table().Players()) total += holding(*seat);
        return total;
    };
    // Only taken seats count here, as in the profile. Uncollected winnings count on all four,
    // since a bullet may still score for a player who has left.
    const auto gold = [&] { return sum([](const Seat& seat) { return seat.isActive ? seat.Gold() : 0; }); };
    const auto wealth = [&] { return gold() + sum([](const Seat& seat) { return seat.uncollectedGold; }); };
    const auto spent = [&] { return sum([](const Seat& seat) { return seat.Xp(); }); };
    const auto weapons = [&] { return sum([](const Seat& seat) { return seat.Nuke() + seat.Lightning(); }); };

    // A fixed seed repeats the same run, so a round number printed by a failure can be reached
    // again.
    Random random(7);
    std::array<bool, 4> isDown{};
    int caught = 0;
    int fired = 0;
    for (int round = 0; round < 1200; ++round) {
        const auto seat = static_cast<std::size_t>(random.Next(4));
        const std::pair before(wealth(), weapons());
        // A lifted finger fires a special gun, which spends one of its stock.
        int mayBeSpent = 0;
        switch (random.Next(9)) {
            case 0: Table().Hide(At(seat)); break;
            case 1:
            case 2: Table().Show(At(seat)); break;
            case 3:
            case 4:
                // The receiver may be an empty seat or the giver itself, and the giver may not
                // have enough. None of these may change the total.
                Give(random.Next(2) ? 0 : seat, random.Next(4), KyGameConstant::GOLD_SHARE.at(random.Next(3)));
                break;
            case 8:
                if (At(seat).Nuke() > 0 || At(seat).Lightning() > 0) {
                    At(seat).SetCurrentGun(At(seat).Nuke() > 0 ? NUKE_GUN : LIGHTNING_GUN);
                }
                break;
            default:
                isDown[seat] = !isDown[seat];
                // The event is only queued, so its effects fall in the frames stepped below and
                // not under the check that follows the switch.
                devices.input.Push(
                    {isDown[seat] ? Kind::FingerDown : Kind::FingerUp, static_cast<int>(seat), kAim[seat]});
                mayBeSpent = !isDown[seat] && At(seat).currentGun && IsSpecialGun(At(seat).currentGun->Id()) ? 1 : 0;
        }
        // Leaving, joining, sharing and mounting a gun move things about, so the totals must be
        // the same as before the action.
        ASSERT_EQ(std::pair(wealth(), weapons()), before) << round;

        for (int frame = 0; frame < 16; ++frame) {
            // A shot that costs 6 takes 6 from wealth and adds 6 to spent, so this sum stands
            // still. A catch of 14 raises it by 14, and nothing may lower it.
            const int books = wealth() + spent();
            const int stock = weapons();
            Step();
            const int catches = wealth() + spent() - books;
            caught += catches;
            ASSERT_GE(catches, 0) << round;
            // The allowance is used up by the first frame of the round; in the other 15 the stock
            // may not fall at all.
            ASSERT_GE(weapons(), stock - std::exchange(mayBeSpent, 0)) << round;
            ASSERT_TRUE(weapons() <= stock || catches > 0) << round;
            fired += static_cast<int>(weapons() < stock);
            ASSERT_EQ(Profile().Gold(), gold()) << round;
            // The 2 are the owner's nukes from SetUp, which no seat may spend.
            ASSERT_EQ(Profile().Nuke() + Profile().Lightning(), 2 + weapons()) << round;
        }
    }
    // Without catches and special shots the checks above would prove little, so the run must have
    // had both.
    EXPECT_GT(caught, 200);
    EXPECT_GT(fired, 0);
}

}  // namespace
}  // namespace sb
