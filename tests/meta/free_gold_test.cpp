#include <gmock/gmock.h>

#include "engine/core/time.h"
#include "engine/ui/input_field.h"
#include "engine/ui/sprite.h"
#include "meta/free_gold/daily_gift.h"
#include "meta/free_gold/gift_dialogs.h"
#include "profile/player_profile.h"
#include "scenes/common/gui.h"
#include "shell/bindings.h"
#include "shell/scenes.h"
#include "support/game_test.h"

namespace sb {
namespace {

using Request = NotificationBinding::Request;

class FreeGoldTest : public test::GameTest {
protected:
    // The game quits, and plans notifications, only after `planned` has gone.
    void TearDown() override { NotificationBinding::asked.Disconnect(Profile()); }

    template <class Handler>
    Handler& Open(GUIDialogBase* slot) {
        GuiManager::ShowPanel(slot);
        Wait(0.3);
        return *slot->Object().GetInChildren<Handler>();
    }

    // Keeps `planned` at the notifications that stand, from now on.
    void WatchNotifications() {
        NotificationBinding::asked.Connect(Profile(), [this](const Request& request) {
            if (request.kind == Request::Kind::Schedule) planned[request.notificationId] = request;
            if (request.kind == Request::Kind::Cancel) planned.erase(request.notificationId);
        });
    }

    void Pause() {
        devices.input.Push({.kind = InputEvent::Kind::Pause});
        Step();
    }

    static GuiManager& Gui() { return GuiManager::Instance(); }

    std::map<int, Request> planned;
};

TEST_F(FreeGoldTest, TheMinuteStartsOverWhenItReappearsAndIgnoresTheTimeScaleUnlessPaused) {
    Boot();
    Enter(KyScenes::Single);
    Wait(40);
    Profile().SetGold(200);
    Step();
    EXPECT_FALSE(IsVisible("ActiveGold"));

    Profile().SetGold(199);
    Time::SetTimeScale(0);
    Wait(90);
    EXPECT_EQ(TextAt("ActiveGold/Seconds"), "00");
    Time::SetTimeScale(0.25f);
    Wait(58);
    EXPECT_EQ(Profile().Gold(), 199);
    Wait(4);
    EXPECT_EQ(Profile().Gold(), 219);
}

TEST_F(FreeGoldTest, OnlyAPoorPlayerIsRemindedOfTheHourlyGold) {
    Boot();
    // As after setting the clock back.
    const DateTime start = Time::Now().AddHours(1);
    Profile().SetLastTimeHourly(start.ticks);
    Profile().SetGold(200);
    Enter(KyScenes::Single);
    EXPECT_THAT(TextAt("HourlyGold/Time"), testing::StartsWith("2:59:"));
    WatchNotifications();
    Pause();
    EXPECT_FALSE(planned.contains(1));

    Profile().SetGold(199);
    Pause();
    ASSERT_TRUE(planned.contains(1));
    EXPECT_EQ(planned[1].message, "💰 Full Gold Bonus 💰 Get now 🎁");
    EXPECT_NEAR(planned[1].time.SecondsSince(start), 7200, 1.5);
    EXPECT_EQ(planned[1].repeatingInterval, 0);
}

// After the clock was set back, a day or more may be left, and every hour of it shows.
TEST_F(FreeGoldTest, TheHourlyCountdownShowsAllTheHoursLeft) {
    Boot();
    for (const auto& [hoursBack, shown] : {std::pair{23, "24:59:"}, std::pair{72, "73:59:"}}) {
        Profile().SetLastTimeHourly(Time::Now().AddHours(hoursBack).ticks);
        Enter(KyScenes::Single);
        EXPECT_THAT(TextAt("HourlyGold/Time"), testing::StartsWith(shown)) << hoursBack;
        Enter(KyScenes::MainMenu);
    }
}

TEST_F(FreeGoldTest, AMorningGiftIsPaidOnceAndTheNextIsDueAtNoonTomorrow) {
    Boot();
    Profile().SetCurrentDayBonus(2);
    auto& gift = Open<UIDailyGift>(Gui().guiDailyGift);
    gift.GetGold(6);
    gift.GetGold(6);
    EXPECT_EQ(Profile().Gold(), 50 + 400);

    const DateTime due = DateTime::FromParts({.year = 2027, .month = 1, .day = 6, .hour = 12});
    for (const DateTime now : {DateTime{due.ticks - 1}, due}) {
        gift.now = now;
        gift.CalculateIsNextDay();
        EXPECT_EQ(Profile().IsNextDaily(), now == due);
    }
}

TEST_F(FreeGoldTest, LuckyGoldPlansTheNextEveningUntilTheFifth) {
    devices.clock.start = DateTime::FromParts({.year = 2027, .month = 12, .day = 31, .hour = 23});
    Boot();
    WatchNotifications();
    Profile().SetCountingLuckyGold(3);
    Open<UILuckyGold>(Gui().guiLuckyGold);
    Click("BtnOk");
    const DateTime next = DateTime::FromParts({.year = 2028, .month = 1, .day = 1, .hour = 19});
    EXPECT_EQ(Profile().NextTimeLuckyGold(), next.ticks);
    EXPECT_EQ(planned[4].time, next);

    Open<UILuckyGold>(Gui().guiLuckyGold);
    Click("BtnOk");
    EXPECT_FALSE(planned.contains(4));
}

TEST_F(FreeGoldTest, TheThirdRefusalEndsTheRatingPrompt) {
    Boot();
    for (int refusal = 1; refusal <= 3; ++refusal) {
        const auto& rating = Open<UIRating>(Gui().guiRating);
        EXPECT_EQ(rating.stars[4]->SpriteName(), "star_rate");
        Click("Star2");
        EXPECT_EQ(rating.stars[1]->SpriteName(), "star_rate");
        EXPECT_EQ(rating.stars[2]->SpriteName(), "star_empty");
        Click("RateLater");
        EXPECT_EQ(Profile().LastTimeShowRating() == -1, refusal == 3);
    }
    EXPECT_EQ(Profile().Gold(), 50);
    EXPECT_TRUE(devices.system.openedUrls.empty());
}

TEST_F(FreeGoldTest, AGiftCodeCanBeTypedButPaysNothing) {
    Boot();
    Gui().guiGiftCode = AddDialog(Gui(), "UIGiftCode");
    const auto& dialog = Open<UIGiftCode>(Gui().guiGiftCode);
    Click("CodeInput");
    Type("FISH");
    PressKey(Key::Enter);
    Click("Submit");
    EXPECT_EQ(dialog.codeInput->Text(), "FISH");
    EXPECT_EQ(Profile().Gold(), 50);
    EXPECT_TRUE(Gui().guiGiftCode->IsOpen());
    Click("UIGiftCode/BtnClose");
    EXPECT_FALSE(Gui().guiGiftCode->IsOpen());
}

}  // namespace
}  // namespace sb
