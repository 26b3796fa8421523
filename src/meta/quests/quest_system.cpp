/*
 * Runs one quest at a time in a loop: a random wait, a draw from the configs that the level
 * allows, ticks until the quest finishes or expires, and then the next wait. StartSystem has to
 * come first, as it fetches the profile that the ticks work on and either loads the saved quest or
 * begins a wait. IntervalUpdate then acts on the quest's state, while UpdateProperty feeds it
 * events in between. The profile holds the quest's text, the number of awards collected and the
 * stamp of the last quest given; the last two decide when the day's limit applies and when it
 * lifts.
 */
#include "meta/quests/quest_system.h"

#include <algorithm>

#include "data/config_manager.h"
#include "engine/core/time.h"
#include "gameplay/seat/player_controller.h"
#include "meta/quests/quest_panel.h"
#include "profile/player_profile.h"
#include "ui/dialogs/gui_manager.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/dialogs/ui_helper.h"

namespace sb {

// The cast keeps the low 16 bits of the clock, so there are 65,536 possible seeds.
KyQuestSystem::KyQuestSystem() : randomGenerator_(static_cast<std::uint16_t>(Time::Now().ticks)) {}

void KyQuestSystem::Init() {
    // Comes first, because HasDayPassed reads the stamp through profile_.
    profile_ = KyPlayerProfile::Instance();
    // A stamp in the future means that the clock was set back. It stays, so that the day's window ends no sooner.
    if (HasDayPassed()) profile_->SetQuestDailyCounter(0);
    UpdateQuestConfigs();
    initialized_ = true;
}

void KyQuestSystem::UpdateQuestConfigs() {
    questConfigs.clear();
    if (!ConfigManager::configQuest) return;
    const ConfigLevelRecord* level = ConfigManager::configLevel->GetLevel(KyPlayerProfile::Instance().Level());
    for (const ConfigQuestRecord& record : *ConfigManager::configQuest) {
        const bool needsBet = static_cast<KyQuestType>(record.type) == KyQuestType::CollectCoinWithBet;
        // Only bet quests depend on the level: one with a param2 of 50 needs a maxBet of 50 or
        // more. Without a level record no bet quest is offered.
        if (!needsBet || (level && level->maxBet >= record.param2)) questConfigs.push_back(record);
    }
}

void KyQuestSystem::StartSystem() {
    if (!initialized_) Init();
    if (!questPanel) {
        const GameObject* object = World::Get().FindObject("QuestPanel");
        if (object) questPanel = object->Get<KyQuestPanel>();
    }
    // Clears only what is in memory, so the quest saved in the profile can still be read below.
    Reset();
    const std::string saved = profile_->ActiveQuest();
    saved.empty() ? NextQuest() : LoadQuest(saved);
}

void KyQuestSystem::Reset() {
    // A wait left running would put its quest in place of the player's.
    Stop();
    activeQuest.reset();
    isNoActiveQuestSaved_ = false;
    isShowingResult_ = false;
    questProperties_.clear();
}

void KyQuestSystem::LoadQuest(std::string_view text) {
    isNoActiveQuestSaved_ = false;
    activeQuest = KyQuest::FromJSON(text);
    // Text that makes no quest is treated like no save: a wait begins, and the first idle tick
    // overwrites the text.
    if (!activeQuest) return NextQuest();
    InitUI();
    SaveActiveQuest();
}

void KyQuestSystem::NextQuest() {
    Reset();
    // No wait is started here once the day's awards are used up; TickIdle calls again when the day
    // has passed.
    if (questConfigs.empty() || IsDoneForTheDay()) return HideUI();
    GetInterval();
    After(questInterval, [this] { GetAQuest(); });
}

void KyQuestSystem::GetInterval() {
    questInterval = static_cast<float>(randomGenerator_.Range(QUEST_MIN_INTERVAL, QUEST_MAX_INTERVAL + 1));
}

void KyQuestSystem::GetAQuest() {
    // Checked again, as UpdateQuestConfigs may have emptied the list during the wait.
    if (!questConfigs.empty()) GiveQuest(questConfigs[randomGenerator_.Next(static_cast<int>(questConfigs.size()))]);
}

void KyQuestSystem::GiveQuest(const ConfigQuestRecord& record) {
    // Built before the Reset, so that a record that makes no quest leaves the running one alone.
    std::unique_ptr<KyQuest> quest = KyQuest::FromRecord(record);
    if (!quest) return;
    Reset();
    activeQuest = std::move(quest);
    InitUI();
    // Nor does a quest given while the clock is back move the window back.
    profile_->SetLastQuestFinishedTime(std::max(profile_->LastQuestFinishedTime(), Time::Now().ticks));
    SaveActiveQuest();
}

void KyQuestSystem::TestUserQuest() {
    // Takes the configs in order, past the daily limit. With three of them, the fourth call shows
    // the message and the fifth gives the first quest again.
    if (initialized_ && testID_ < questConfigs.size()) return GiveQuest(questConfigs[testID_++]);
    GUIMessageDialog::Show({}, "Test Finish", "Test");
    testID_ = 0;
}

void KyQuestSystem::IntervalUpdate(float deltaTime) {
    if (!profile_) return;
    activeQuest ? TickQuest(deltaTime) : TickIdle();
}

void KyQuestSystem::TickQuest(float deltaTime) {
    switch (activeQuest->state) {
        case KyQuestState::InProcess:
            UpdateUI();
            // A state reached in this call is acted on at the next tick, since the switch has
            // already chosen its case.
            activeQuest->IntervalUpdate(deltaTime);
            break;
        case KyQuestState::Finish:
            // The quest stays in this state until the award is collected, so without the flag the
            // result would be shown anew at every tick.
            if (!isShowingResult_) ShowResult();
            break;
        case KyQuestState::Expire:
            // With no award collected yet, the day's window is not held open by a quest that ran
            // out; the next quest given stamps it afresh.
            if (profile_->QuestDailyCounter() == 0) profile_->SetLastQuestFinishedTime(0);
            HideUI();
            NextQuest();
            break;
    }
    // After an expiry activeQuest is already null, so this replaces the expired quest in the
    // profile.
    SaveActiveQuest();
}

void KyQuestSystem::TickIdle() {
    // Saves once per idle spell, not at every tick; Reset lowers the flag for the next spell.
    if (!std::exchange(isNoActiveQuestSaved_, true)) SaveActiveQuest();
    if (IsDoneForTheDay() && HasDayPassed()) {
        // Has to come before NextQuest, which would otherwise still find the limit reached and
        // start no wait.
        profile_->SetQuestDailyCounter(0);
        NextQuest();
    }
}

void KyQuestSystem::UpdateProperty(KyQuestProperty property, QuestValue value) {
    if (!activeQuest) return;
    questProperties_.emplace_back(property, std::move(value));
    activeQuest->UpdateProperties(questProperties_);
    // An event left in the list would be counted again with the next one.
    questProperties_.clear();
    UpdateUI();
}

void KyQuestSystem::ReceiveAward() {
    if (!activeQuest || !questPanel) return;
    questPanel->controller->SpawnCollectGold(activeQuest->award);
    // The award is read and the count raised before NextQuest, which drops the quest and checks
    // the limit. When the count goes from 4 to 5, it starts no further wait.
    profile_->SetQuestDailyCounter(profile_->QuestDailyCounter() + 1);
    NextQuest();
    // Now, not at the next tick: a player who left before that could collect the same quest again.
    SaveActiveQuest();
    questPanel->HideResult();
}

void KyQuestSystem::SaveActiveQuest() {
    if (profile_) profile_->SetActiveQuest(activeQuest ? activeQuest->GetJSON() : "");
}

bool KyQuestSystem::IsDoneForTheDay() const {
    return profile_->QuestDailyCounter() >= QUEST_DAILY_MAX;
}

bool KyQuestSystem::HasDayPassed() const {
    // Strictly more than 24 hours: a quest given at 10:00 keeps the window shut until just after
    // 10:00 the next day. A stamp in the future gives false.
    return profile_->LastQuestFinishedTime() < Time::Now().ticks - DateTime::kTicksPerDay;
}

void KyQuestSystem::InitUI() {
    if (!questPanel) return;
    // First, as it hides the icons, one of which the switch then shows.
    questPanel->ShowContent();
    UpdateUI();
    switch (activeQuest->type) {
        case KyQuestType::HuntFish: return questPanel->ShowFish(static_cast<KyQuest_HuntFish&>(*activeQuest).fishID);
        case KyQuestType::UseGunCollectCoin:
            return questPanel->ShowGun(static_cast<KyQuest_UseGunCollectCoin&>(*activeQuest).gunID);
        case KyQuestType::CollectCoinWithBet:
            return questPanel->ShowMultiplier(static_cast<KyQuest_CollectCoinWithBet&>(*activeQuest).betMultiplier);
    }
}

void KyQuestSystem::UpdateUI() {
    if (!questPanel) return;
    // Needs an active quest; each caller has made sure of one.
    questPanel->UpdateMessage(activeQuest->GetStatus());
    questPanel->UpdateTime(activeQuest->GetRemainTime());
}

void KyQuestSystem::HideUI() {
    if (questPanel) {
        questPanel->HideHint();
        UIHelper::DisableWidget(questPanel->Object());
    }
    // The dialog shows the quest that is ending, so it closes along with the panel.
    GuiManager::HidePanel(GuiManager::Instance().guiQuestDetail);
}

void KyQuestSystem::ShowResult() {
    isShowingResult_ = true;
    if (questPanel) questPanel->ShowResult(activeQuest->award);
}

}  // namespace sb
