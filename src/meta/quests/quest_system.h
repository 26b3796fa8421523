#pragma once

#include "data/config_records.h"
#include "engine/core/random.h"
#include "framework/singleton.h"
#include "meta/quests/quest.h"

namespace sb {

class KyPlayerProfile;
class KyQuestPanel;

// Offers the single player one quest at a time, a few minutes apart and a few a day, and keeps the running one in the
// profile from match to match. It sleeps at any table that does not start it.
class KyQuestSystem final : public SingletonMono<KyQuestSystem> {
public:
    static constexpr int QUEST_DAILY_MAX = 5;
    // The wait before a quest, in seconds of game time.
    static constexpr int QUEST_MIN_INTERVAL = 300;
    static constexpr int QUEST_MAX_INTERVAL = 400;

    KyQuestSystem();

    // Takes the saved quest up again, or begins the wait for a new one.
    void StartSystem();
    // Ends the wait for the next quest.
    void Stop() { StopAllRoutines(); }

    // A tick of the running season.
    void IntervalUpdate(float deltaTime);
    // Counts at once; whether that finishes the quest is judged at the next tick.
    void UpdateProperty(KyQuestProperty property, QuestValue value);
    // Picks the quests that the player's level allows. The running one stays.
    void UpdateQuestConfigs();
    // Pays the quest panel's seat, and begins the next wait.
    void ReceiveAward();

    KyQuest* GetActiveQuest() const { return activeQuest.get(); }

    // For developers: each call starts the next quest on offer, without a wait.
    void TestUserQuest();

    std::unique_ptr<KyQuest> activeQuest;
    // What a new quest is drawn from.
    std::vector<ConfigQuestRecord> questConfigs;
    // The wait that was last drawn.
    float questInterval = 0;
    // The scene's "QuestPanel" when none is set.
    Ref<KyQuestPanel> questPanel;

private:
    void Init();
    void Reset();
    void LoadQuest(std::string_view text);
    void NextQuest();
    void GetInterval();
    void GetAQuest();
    void GiveQuest(const ConfigQuestRecord& record);
    void TickQuest(float deltaTime);
    void TickIdle();
    void SaveActiveQuest();

    bool IsDoneForTheDay() const;
    // The day is counted from the last quest that was given.
    bool HasDayPassed() const;

    void InitUI();
    void UpdateUI();
    void HideUI();
    void ShowResult();

    bool initialized_ = false;
    Ref<KyPlayerProfile> profile_;
    Random randomGenerator_;
    std::vector<QuestEvent> questProperties_;
    bool isNoActiveQuestSaved_ = false;
    bool isShowingResult_ = false;
    std::size_t testID_ = 0;
};

}  // namespace sb
