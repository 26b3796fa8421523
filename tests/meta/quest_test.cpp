/*
 * Tests quests first as plain objects and then inside a running game. The first group builds
 * quests from records, feeds them events and time, and compares the text they are saved as. The
 * QuestSystemTest group boots a game, plants state in the profile, enters a scene and lets frames
 * pass. State that the quest system picks up on entering a scene is therefore set before Enter.
 * The three records below, one for each type under test, serve both groups.
 */
#include "meta/quests/quest.h"

#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <utility>

#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/core/time.h"
#include "engine/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "gameplay/seat/player_controller.h"
#include "meta/quests/quest_panel.h"
#include "meta/quests/quest_system.h"
#include "profile/player_profile.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "support/game_test.h"
#include "ui/menus/setting_panel.h"

namespace sb {
namespace {

using testing::HasSubstr;

// For type 0, param1 is the number of fish to catch and param2 the fish's id. For types 1 and 2,
// param1 is the coins to win, and param2 is the gun or the bet multiplier they must be won with.
constexpr ConfigQuestRecord kHunt{.id = 7, .type = 0, .param1 = 2, .param2 = 9, .time = 300, .award = 120};
constexpr ConfigQuestRecord kGun{.id = 8, .type = 1, .param1 = 100, .param2 = 3, .time = 60, .award = 50};
constexpr ConfigQuestRecord kBet{.id = 9, .type = 2, .param1 = 100, .param2 = 20, .time = 12.4f, .award = 70};

QuestEvent Catch(int fishID) {
    return {KyQuestProperty::Fish, fishID};
}

QuestEvent Win(int coins, int gunID, int bet) {
    using enum KyQuestParam;
    return {KyQuestProperty::Coin, QuestParams{{GunID, gunID}, {NumberCoins, coins}, {BetMultiplier, bet}}};
}

TEST(Quest, EachKindCountsItsOwnEventsAndIsSavedWhole) {
    // The same six events go to each quest. The hunt counts the one Catch(9). The gun quest adds
    // the wins of gun 3, 11 + 4 = 15, whatever the bet. The bet quest adds the wins at multiplier
    // 20, 30 + 4 = 34, whatever the gun.
    const std::array events{Catch(9), Catch(3), Catch(20), Win(11, 3, 1), Win(30, 9, 20), Win(4, 3, 20)};
    const std::pair<ConfigQuestRecord, std::string> kinds[] = {
        {kHunt, R"({"type":0,"state":0,"expireTime":300.0,"elapsedTime":0.2,"award":120,"configID":7,)"
                R"("fishID":9,"numberFishes":2,"fishCounter":1})"},
        {kGun, R"({"type":1,"state":0,"expireTime":60.0,"elapsedTime":0.2,"award":50,"configID":8,)"
               R"("gunID":3,"numberCoins":100,"coinCounter":15})"},
        {kBet, R"({"type":2,"state":0,"expireTime":12.4,"elapsedTime":0.2,"award":70,"configID":9,)"
               R"("numberCoins":100,"betMultiplier":20,"coinCounter":34})"},
    };
    for (const auto& [record, text] : kinds) {
        const auto quest = KyQuest::FromRecord(record);
        quest->UpdateProperties(events);
        quest->IntervalUpdate(0.2f);
        EXPECT_EQ(quest->GetJSON(), text);
        const auto restored = KyQuest::FromJSON(text);
        ASSERT_TRUE(restored) << text;
        EXPECT_EQ(restored->GetJSON(), text);
    }
}

TEST(Quest, TimesThatRoundToNoDecimalsStillRestore) {
    KyQuest_HuntFish quest(kHunt);
    // A whole number of seconds must still be written with a decimal point, since FromJSON refuses
    // 300 where it expects 300.0.
    for (const float time : {0.0f, 299.99997f, 1e7f, 1e-5f}) {
        quest.elapsedTime = time;
        const auto restored = KyQuest::FromJSON(quest.GetJSON());
        ASSERT_TRUE(restored) << quest.GetJSON();
        EXPECT_FLOAT_EQ(restored->elapsedTime, time);
    }
}

TEST(Quest, DamagedTextRestoresNothing) {
    const std::string good = KyQuest_HuntFish(kHunt).GetJSON();
    const auto with = [&](std::string_view from, std::string_view to) {
        return std::string(good).replace(good.find(from), from.size(), to);
    };
    // Besides broken JSON, these cover a number of the wrong kind (300 for 300.0, 120.0 for 120),
    // a renamed key, and type 1 on a text that carries the fields of type 0.
    for (const std::string& text :
         {std::string("7"), '[' + good + ']', "{\"quest\":" + good + '}', with("}", ""), with("300.0", "300"),
          with("300.0", "3e2"), with("120", "120.0"), with("120", "\"120\""), with("fishID", "fish"),
          with("\"type\":0", "\"type\":3"), with("\"type\":0", "\"type\":1"), with("\"state\":0", "\"state\":3")}) {
        EXPECT_FALSE(KyQuest::FromJSON(text)) << text;
    }
}

TEST(Quest, IsJudgedAfterTheStepAndThenStaysAsItIs) {
    // Three catches pass the target of 2, yet the state stays InProcess until IntervalUpdate
    // judges it. With a limit of 300, a step of exactly 300 finishes the quest and one of 300.1
    // expires it, target met or not.
    for (const auto& [step, state] : {std::pair{300.0f, KyQuestState::Finish}, {300.1f, KyQuestState::Expire}}) {
        KyQuest_HuntFish quest(kHunt);
        quest.UpdateProperties(std::array{Catch(9), Catch(9), Catch(9)});
        EXPECT_EQ(quest.state, KyQuestState::InProcess);
        quest.IntervalUpdate(step);
        quest.UpdateProperties(std::array{Catch(9)});
        quest.IntervalUpdate(10);
        EXPECT_EQ(quest.state, state);
        EXPECT_EQ(quest.GetStatus(), "3/2");
    }
}

class QuestSystemTest : public test::GameTest {
protected:
    QuestSystemTest() {
        framesPerSecond = 10;
        Boot();
    }

    static KyQuestSystem& Quests() { return KyQuestSystem::Instance(); }
    static KyQuestPanel& Panel() { return *Quests().questPanel; }

    // The state is set by hand while the fish counter is still 0, so the loaded quest can be
    // collected without any play.
    static std::string FinishedQuest() {
        KyQuest_HuntFish quest(kHunt);
        quest.state = KyQuestState::Finish;
        return quest.GetJSON();
    }
};

TEST_F(QuestSystemTest, ADamagedSaveGivesWayToAQuestAfterTheUsualWait) {
    Profile().SetActiveQuest("{\"type\":0");
    Enter(KyScenes::Single);
    EXPECT_EQ(Profile().ActiveQuest(), "");
    EXPECT_THAT(Quests().questInterval, testing::AllOf(testing::Ge(300), testing::Le(400)));

    Wait(Quests().questInterval - 5);
    EXPECT_FALSE(IsVisible("QuestPanel"));
    ASSERT_TRUE(WaitUntil([] { return Quests().activeQuest != nullptr; }, 6));
    EXPECT_EQ(Profile().LastQuestFinishedTime(), Time::Now().ticks);
    EXPECT_EQ(Profile().ActiveQuest(), Quests().activeQuest->GetJSON());
}

TEST_F(QuestSystemTest, QuittingOrDyingRightAfterCollectingPaysExactlyOnce) {
    // A kill just after the periodic save, which may come before the award is collected into the gold.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"quit", [this] { Reboot(); }},
        {"kill",
         [this] {
             Panel().controller->SetEnabled(false);
             Wait(3.5);
             RebootAfterKill();
         }},
    };
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        Profile().SetGold(1000);
        Profile().SetQuestDailyCounter(0);
        Profile().SetActiveQuest(FinishedQuest());
        Enter(KyScenes::Single);
        ASSERT_TRUE(IsVisible("Collect"));
        EXPECT_FALSE(IsVisible("QuestPanel/Hint"));
        // The second press must add nothing: 1000 gold plus one award of 120 gives 1120, and the
        // daily counter goes from 0 to 1.
        Panel().OnBtnCollect();
        Panel().OnBtnCollect();
        end();
        EXPECT_EQ(Profile().Gold(), 1120);
        EXPECT_EQ(Profile().QuestDailyCounter(), 1);
        EXPECT_EQ(Profile().ActiveQuest(), "");
    }
}

TEST_F(QuestSystemTest, TheDailyLimitLiftsAfterMoreThanADay) {
    Profile().SetQuestDailyCounter(5);
    Profile().SetLastQuestFinishedTime(Time::Now().ticks);
    Enter(KyScenes::Single);
    // At exactly one day the limit of 5 still holds; one tick more resets the counter to 0.
    // questInterval stays 0 under the limit, and a wait of at least 300 seconds is set once it
    // lifts.
    for (const auto& [overdue, counter] : {std::pair{0, 5}, {1, 0}}) {
        EXPECT_EQ(Quests().questInterval, 0);
        Profile().SetLastQuestFinishedTime(Time::Now().ticks - DateTime::kTicksPerDay - overdue);
        Quests().IntervalUpdate(0.2f);
        EXPECT_EQ(Profile().QuestDailyCounter(), counter);
    }
    EXPECT_GE(Quests().questInterval, 300);
}

TEST_F(QuestSystemTest, AClockSetBackNeverStartsANewDayForTheLimit) {
    // The last quest was given an hour ago, and the clock has gone back 61 minutes since.
    const DateTime given = Time::Now().AddSeconds(60);
    Profile().SetQuestDailyCounter(4);
    Profile().SetLastQuestFinishedTime(given.ticks);
    Reboot();
    Enter(KyScenes::Single);
    // A quest given before the clock catches up does not move the window back.
    Quests().TestUserQuest();
    ASSERT_NE(Quests().activeQuest, nullptr);
    EXPECT_EQ(Profile().LastQuestFinishedTime(), given.ticks);

    // The fifth is collected. No restart lifts the limit before a day has passed since that stamp.
    Profile().SetQuestDailyCounter(5);
    Profile().SetLastQuestFinishedTime(given.ticks);
    Profile().SetActiveQuest("");
    Reboot();
    Enter(KyScenes::Single);
    Quests().IntervalUpdate(0.2f);
    EXPECT_EQ(Profile().QuestDailyCounter(), 5);
    EXPECT_EQ(Profile().LastQuestFinishedTime(), given.ticks);
    EXPECT_EQ(Quests().activeQuest, nullptr);

    // The clock reads its start plus the seconds run so far, so taking those seconds off lands it
    // one second past a full day after the stamp, where the limit lifts.
    devices.clock.start = given.AddDays(1).AddSeconds(1 - devices.clock.seconds);
    Quests().IntervalUpdate(0.2f);
    EXPECT_EQ(Profile().QuestDailyCounter(), 0);
}

TEST_F(QuestSystemTest, ALevelUpOpensTheQuestsOfItsNewBet) {
    Profile().SetLevel(2);
    // One point short of level 3, so that AddXP(1) below brings the level-up while the scene is
    // already running.
    Profile().SetXp(ConfigManager::configLevel->GetLevel(3)->accountXP - 1);
    Enter(KyScenes::Single);
    const auto bets = [] {
        std::set<int> offered;
        for (const ConfigQuestRecord& record : Quests().questConfigs) {
            if (record.type == kBet.type) offered.insert(record.param2);
        }
        return offered;
    };
    EXPECT_EQ(bets(), (std::set{1, 2}));
    Panel().controller->AddXP(1);
    EXPECT_EQ(bets(), (std::set{1, 2, 3}));
}

TEST_F(QuestSystemTest, TheSharedTableLeavesTheSavedQuestAlone) {
    const std::string saved = KyQuest_HuntFish(kHunt).GetJSON();
    Profile().SetActiveQuest(saved);
    Enter(KyScenes::Multi);
    Wait(10);
    EXPECT_EQ(Profile().ActiveQuest(), saved);
}

TEST_F(QuestSystemTest, TheDebugCycleWalksTheOffersAndCallsOffTheWait) {
    Enter(KyScenes::Single);
    Quests().questConfigs = {kGun, kBet, kHunt};
    // The first three calls walk the list in order. The fourth finds its end, shows the message
    // checked below and leaves quest 7 active, and the fifth starts again at 8.
    for (const int id : {8, 9, 7, 7, 8}) {
        KySettingPanel::TestQuest();
        EXPECT_EQ(Quests().activeQuest->configID, id);
    }
    EXPECT_EQ(TextAt("UIMessageDialog/messageText"), "Test Finish");

    const Ref<KyQuest> running = Quests().GetActiveQuest();
    // The limit is raised because 401 seconds would otherwise expire the quest. That time is
    // longer than the longest wait of 400, so a wait still pending would have replaced the quest
    // by then.
    running->expireTime = 1000;
    Wait(401);
    EXPECT_EQ(Quests().GetActiveQuest(), running.Get());
}

TEST_F(QuestSystemTest, ThePanelFollowsPlayWhileTheDialogKeepsAllButItsCountdown) {
    KyQuest_CollectCoinWithBet saved(kBet);
    saved.expireTime = 7000;
    Profile().SetActiveQuest(saved.GetJSON());
    Enter(KyScenes::Single);
    EXPECT_EQ(Panel().multipliers->SpriteName(), "multiplier_20");
    EXPECT_FALSE(Panel().fishes->IsVisible() || Panel().guns->IsVisible());
    // Seconds are cut, not rounded: 754.6 is 12 minutes and 34 seconds. Minutes may pass 99, a
    // negative time shows nothing, and 3e38 is held to 1,000,000,000 seconds, which is 16666666
    // minutes and 40 seconds.
    for (const auto& [seconds, text] :
         {std::pair{754.6f, "12:34"}, {59.9f, "00:59"}, {6000, "100:00"}, {-0.1f, ""}, {3e38f, "16666666:40"}}) {
        Panel().UpdateTime(seconds);
        EXPECT_EQ(Panel().time->Text(), text);
    }

    Click("QuestPanel/Content");
    const auto [property, params] = Win(40, 1, 20);
    Quests().UpdateProperty(property, params);
    EXPECT_EQ(TextAt("QuestPanel/Status"), "40/100");
    // Leaves 61.9 seconds, so after one frame the dialog shows 01:01. Its status still reads 0/100
    // from when it was opened, though the panel has moved on to 40/100.
    Quests().activeQuest->elapsedTime = 7000 - 61.9f;
    Step();
    EXPECT_EQ(TextAt("UIQuestDetail/Status"), "0/100");
    EXPECT_EQ(TextAt("UIQuestDetail/RemainTime"), "01:01");
}

TEST_F(QuestSystemTest, EveryQuestHasAnIconAndTextsThatStateItsTarget) {
    Profile().SetLevel(50);
    Enter(KyScenes::Single);
    ASSERT_EQ(Quests().questConfigs.size(), ConfigManager::configQuest->Records().size());
    for (const ConfigQuestRecord& record : *ConfigManager::configQuest) {
        SCOPED_TRACE(record.id);
        const std::array<Sprite*, 3> icons{Panel().fishes, Panel().guns, Panel().multipliers};
        Sprite& icon = *icons.at(record.type);
        // Clearing the sprite first proves that the icon checked below was set by this quest and
        // not left by an earlier one.
        icon.SetSprite("");
        Quests().TestUserQuest();
        EXPECT_TRUE(icon.IsVisible() && icon.Sheet());
        for (const bool isVietnamese : {false, true}) {
            KySystem::Instance().isVNese = isVietnamese;
            EXPECT_FALSE(Text(record.titleID).starts_with('('));
            // A target of 1 may be worded without the number. Other targets must stand between
            // spaces, so that 10 is not found inside 100.
            if (record.param1 == 1) continue;
            EXPECT_THAT(Text(record.descriptionID), HasSubstr(' ' + std::to_string(record.param1) + ' '));
        }
    }
}

}  // namespace
}  // namespace sb
