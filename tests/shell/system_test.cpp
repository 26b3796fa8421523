/*
 * Checks what the game decides from its surroundings: the language from device, pick and country,
 * the notifications from clock and profile, and the saved progress from a server's answers. The
 * System fixture steers the clock, the preferences and the replies, and collects the notifications
 * the game asks for. What must be there at start-up, such as the watcher or the lookup address, is
 * set before Boot, and Reboot shows what lasts beyond one run.
 */
#include "shell/system.h"

#include <gmock/gmock.h>

#include "data/config_manager.h"
#include "engine/ui/sprite.h"
#include "framework/utils.h"
#include "profile/player_profile.h"
#include "shell/bindings.h"
#include "support/game_test.h"

namespace sb {
namespace {

using Notification = NotificationBinding::Request;
using testing::HasSubstr;

DateTime January(int day, int hour, int minute = 0) {
    return DateTime::FromParts({.year = 2027, .month = 1, .day = day, .hour = hour, .minute = minute});
}

class System : public test::GameTest {
protected:
    // Stands in for the device's notification service, until the engine quits.
    void WatchNotifications() {
        GameObject& watcher = GameObject::Create("Watcher");
        // Starting up changes scenes, and a watcher destroyed on the way would miss the requests
        // that follow.
        watcher.KeepAcrossScenes();
        NotificationBinding::asked.Connect(watcher.Add<Component>(), [this](const Notification& request) {
            // Scheduling and cancelling only change the draft, where a second request with the
            // same id replaces the first. Tests read the committed copy, so a request that is
            // never committed does not count.
            if (request.kind == Notification::Kind::Schedule) uncommitted[request.notificationId] = request;
            if (request.kind == Notification::Kind::Cancel) uncommitted.erase(request.notificationId);
            if (request.kind == Notification::Kind::Commit) pending = uncommitted;
        });
    }
    // Quits while the records are still there.
    void TearDown() override { Restart(); }

    // The clock reads its start plus the seconds run so far, so these are taken off: to read 12:00
    // after 30 s, it must start at 11:59:30.
    void SetClock(DateTime now) { devices.clock.start = now.AddSeconds(-devices.clock.seconds); }

    // The address and the zone are in place before start-up, when the country is looked up.
    void BootInZone(int hours) {
        devices.settings.countryLookupUrl = "https://country.test/json";
        devices.clock.utcOffset = hours * 3600;
        Boot();
    }
    // The step gives the game a frame in which to act on the reply.
    void Answer(std::string body) {
        devices.http.Answer(std::move(body));
        Step();
    }
    std::string_view Flag(const char* button) { return Find(button)->GetInChildren<Sprite>()->SpriteName(); }

    std::map<int, Notification> uncommitted;
    std::map<int, Notification> pending;
};

TEST_F(System, APickHoldsOverTheDevicesLanguage) {
    struct Case {
        const char* device;
        std::optional<int> stored;
        const char* text;
        std::array<std::string_view, 3> flags;
    };
    // The two cases without a stored pick come first, because nothing removes a pick once it is
    // written. A pick of 2 shows the Chinese flag with English texts, and 7, which names no
    // language, falls back to English even on a Vietnamese device.
    for (const Case& c : {
             Case{"en", {}, "Single Play", {"menu_english", "menu_vietnamese", "menu_chinese"}},
             Case{"vi", {}, "Chơi đơn", {"menu_vietnamese", "menu_english", "menu_chinese"}},
             Case{"vi", 0, "Single Play", {"menu_english", "menu_vietnamese", "menu_chinese"}},
             Case{"en", 1, "Chơi đơn", {"menu_vietnamese", "menu_english", "menu_chinese"}},
             Case{"vi", 2, "Single Play", {"menu_chinese", "menu_english", "menu_vietnamese"}},
             Case{"vi", 7, "Single Play", {"menu_english", "menu_vietnamese", "menu_chinese"}},
         }) {
        SCOPED_TRACE(std::string(c.device) + std::to_string(c.stored.value_or(-1)));
        devices.system.language = c.device;
        if (c.stored) devices.preferences.SetInt(KyUtils::NAME_LANGUAGESAVE, *c.stored);
        Reboot();
        EXPECT_EQ(TextAt("SingleModeBtn"), c.text);
        EXPECT_EQ((std::array{Flag("LanguageBtn"), Flag("Language1Btn"), Flag("Language2Btn")}), c.flags);
    }
}

TEST_F(System, InVietnamTheTextsTurnVietnameseNowAndAtEveryStart) {
    BootInZone(7);
    Answer(R"({"country": "VN"})");
    EXPECT_EQ(TextAt("SingleModeBtn"), "Chơi đơn");
    EXPECT_EQ(Flag("LanguageBtn"), "menu_vietnamese");
    Reboot();
    EXPECT_EQ(TextAt("SingleModeBtn"), "Chơi đơn");
    // One request over two starts: the country is remembered and not asked for again.
    EXPECT_EQ(devices.http.requests.size(), 1u);
}

TEST_F(System, TheCountryDoesNotUndoAPick) {
    BootInZone(7);
    // The pick comes while the lookup is still open. The answer is recorded as Geo 1 but must
    // leave the language alone, now and after a restart.
    KySystem::Instance().PickLanguage(KyLocalization::Language::English);
    Answer(R"({"country": "VN"})");
    EXPECT_EQ(Profile().Geo(), 1);
    EXPECT_FALSE(KySystem::Instance().isVNese);
    Reboot();
    EXPECT_FALSE(KySystem::Instance().isVNese);
}

TEST_F(System, TheCountryIsAskedForUntilAnAnswerNamesOne) {
    BootInZone(8);
    devices.http.Fail();
    Step();
    // None of these replies names a country, so Geo stays 0 and the next start asks again. An
    // answer is only given after a Reboot, which opens a new request.
    for (const char* useless : {"", "<html>Sign in</html>", R"({"error": "busy"})"}) {
        Reboot();
        Answer(useless);
        EXPECT_EQ(Profile().Geo(), 0) << useless;
    }
    Reboot();
    Answer(R"({"country": "VN"})");
    // The answer is the same as in the tests with zone 7, where Geo becomes 1; with zone 8 it
    // becomes 2 and the texts stay English.
    EXPECT_EQ(Profile().Geo(), 2) << "the time zone is not Vietnam's";
    EXPECT_FALSE(KySystem::Instance().isVNese);
}

TEST_F(System, TheDailyGiftIsAnnouncedForTheNextNoon) {
    WatchNotifications();
    // One minute before noon the next noon is still today's.
    SetClock(January(5, 11, 59));
    Boot();
    EXPECT_EQ(pending.at(2).time, January(5, 12));
    // In milliseconds: 24 * 60 * 60 * 1000, so it repeats once a day.
    EXPECT_EQ(pending.at(2).repeatingInterval, 86'400'000);
    EXPECT_THAT(pending.at(2).message, HasSubstr("Daily Gold Bonus"));

    Profile().SetLastTimeDaily(January(5, 12).ticks);
    // The text depends on when the last daily gift was taken, so planning again replaces the
    // message under the same id.
    KySystem::Instance().ScheduleDailyGiftNotifications();
    EXPECT_THAT(pending.at(2).message, HasSubstr("often to get more"));

    // A single millisecond past noon moves the notice to the next day.
    SetClock(January(5, 12).AddSeconds(0.001));
    KySystem::Instance().ScheduleDailyGiftNotifications();
    EXPECT_EQ(pending.at(2).time, January(6, 12));
}

TEST_F(System, LuckyGoldIsPlannedForTomorrowAndEndsAfterTheFifth) {
    WatchNotifications();
    Boot();
    EXPECT_EQ(Profile().NextTimeLuckyGold(), January(6, 19).ticks);
    EXPECT_EQ(pending.at(4).time, January(6, 19));

    Profile().SetCountingLuckyGold(5);
    Restart();
    // The first watcher went with the old engine. The collected requests stay in the fixture, so
    // notice 4 can only be gone below because it was cancelled and the change committed.
    WatchNotifications();
    Boot();
    EXPECT_FALSE(pending.contains(4));

    // A saved game from before version 19 starts its five again.
    Profile().SetLuckyGoldVersion(18);
    Reboot();
    EXPECT_EQ(Profile().CountingLuckyGold(), 0);
}

TEST_F(System, OfflineTheLuckyGoldAsksToTryAgainUntilCancelled) {
    Boot();
    devices.system.reachable = false;
    // One minute past the time planned by the first start, so the gold is due when the game starts
    // again without a network.
    SetClock(January(6, 19, 1));
    Reboot();
    // Trying again while still offline must bring the same question back; only the second button
    // ends it.
    Click("UIMessageDialog/Btn01");
    Wait(1);
    EXPECT_THAT(TextAt("UIMessageDialog/messageText"), HasSubstr("lucky gold"));
    Click("UIMessageDialog/Btn02");
    Wait(1);
    EXPECT_FALSE(IsVisible("UIMessageDialog"));
}

TEST_F(System, APromotionIsAnnouncedOnlyInVietnamAndWhileItLasts) {
    WatchNotifications();
    Boot();
    KySystem& system = KySystem::Instance();
    const auto isAnnounced = [&] {
        // Pausing makes the game plan its notices anew, so each call judges the values set just
        // before it.
        system.OnApplicationPause(true);
        return pending.contains(5);
    };
    system.rateCashShopPromote = 2;
    system.isActiveVnShop = 1;
    // The end is kept in milliseconds since the Unix epoch. 16:00 in a zone seven hours ahead is
    // 09:00 UTC, hence the seven hours taken off.
    system.promoteTo = (January(5, 16).AddHours(-7).ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerMillisecond;
    // Everything but the country is in place, so only that can hold the notice back.
    EXPECT_FALSE(isAnnounced());

    Profile().SetGeo(1);
    ASSERT_TRUE(isAnnounced());
    EXPECT_EQ(pending.at(5).time, January(5, 16));
    EXPECT_THAT(pending.at(5).message, HasSubstr("hết ngày 05/01/2027"));
    // The promotion ended exactly at the time of the notice, 16:00, which still counted; one
    // millisecond earlier does not.
    system.promoteTo -= 1;
    EXPECT_FALSE(isAnnounced());
}

TEST_F(System, ProgressMovesToAndFromTheServerOnlyOnAGoodAnswer) {
    devices.settings.gameServerHost = "game.test";
    Boot();
    Profile().SetGold(900);
    std::string outcomes;
    const auto fail = [&] { outcomes += "failed "; };
    // Each callback adds a word to the shared text, so the final comparison covers which ones ran,
    // how often and in what order.
    const auto store = [&](const char* answer) {
        KySystem::StorePlayerData(
            "next.app", [&](const std::string& app) { outcomes += app + ' '; }, fail);
        Answer(answer);
    };
    const auto restore = [&](const char* answer) {
        KySystem::RestorePlayerData([&] { outcomes += "restored"; }, fail);
        Answer(answer);
    };

    store(R"({"code": 1})");
    EXPECT_EQ(Profile().Gold(), 900);
    store(R"({"code": 0})");
    restore(R"({"code": 0, "restoreGold": 500})");
    restore(R"({"code": 0, "restoreGold": 500, "restoreLevel": 9999})");
    Profile().SetGold(40);
    // The level is valid here but the gold is negative. Gold of 40 and level 1 afterwards show
    // that a refused answer is not applied in part.
    restore(R"({"code": 0, "restoreGold": -500, "restoreLevel": 3})");
    EXPECT_EQ(Profile().Gold(), 40);
    EXPECT_EQ(Profile().Level(), 1);
    Profile().SetGold(0);
    restore(R"({"code": 0, "restoreGold": 500, "restoreLevel": 3})");
    // In order: code 1, the good store, then three refused restores for a missing level, level
    // 9999 and negative gold, and last the good one.
    EXPECT_EQ(outcomes, "failed next.app failed failed failed restored");
    EXPECT_EQ(Profile().Gold(), 500);
    EXPECT_EQ(Profile().Level(), 3);
    // The server sends no experience, so it is taken from the table entry of the restored level.
    EXPECT_EQ(Profile().Xp(), ConfigManager::configLevel->GetLevel(3)->accountXP);
    EXPECT_TRUE(Profile().DataRestored());
}

}  // namespace
}  // namespace sb
