/*
 * Creates quests from config records or saved JSON, counts play events towards their goals and
 * decides when they finish or expire. MakeQuest picks the class for both sources. Events change
 * only a kind's counter; the state is judged when IntervalUpdate has added the time and the kind
 * hands its counter and target to Judge. For saving, GetJSON runs the kind's Serialize, which
 * builds on the base one.
 */
#include "meta/quests/quest.h"

#include <stdexcept>

#include "data/config_records.h"
#include "framework/utils.h"

namespace sb {
namespace {

// Works for records and saves because each kind has a constructor for either. The numbers follow
// the order of KyQuestType: 0 is HuntFish, 2 is CollectCoinWithBet, and 3 matches no case and
// gives null. Reordering the enum would change what stored numbers mean.
template <class Source>
std::unique_ptr<KyQuest> MakeQuest(int type, const Source& source) {
    switch (static_cast<KyQuestType>(type)) {
        case KyQuestType::HuntFish: return std::make_unique<KyQuest_HuntFish>(source);
        case KyQuestType::UseGunCollectCoin: return std::make_unique<KyQuest_UseGunCollectCoin>(source);
        case KyQuestType::CollectCoinWithBet: return std::make_unique<KyQuest_CollectCoinWithBet>(source);
    }
    return nullptr;
}

// The gold of a Coin event whose parameter `key` is the one wanted; 0 for any other event.
int CoinsWonWith(const QuestEvent& event, KyQuestParam key, int wanted) {
    // This test must come first: a Fish event holds an int, and std::get for the parameters would
    // throw.
    if (event.first != KyQuestProperty::Coin) return 0;
    const auto& params = std::get<QuestParams>(event.second);
    // With gun 3 wanted, a win of 50 by gun 3 gives 50, and one by gun 4 gives 0.
    return params.at(key) == wanted ? params.at(KyQuestParam::NumberCoins) : 0;
}

}  // namespace

std::unique_ptr<KyQuest> KyQuest::FromRecord(const ConfigQuestRecord& record) {
    return MakeQuest(record.type, record);
}

std::unique_ptr<KyQuest> KyQuest::FromJSON(std::string_view text) {
    try {
        const QuestJson saved = QuestJson::Parse(text);
        return MakeQuest(saved.Int(TYPE), saved);
    } catch (const std::exception&) {
        // Reached for text that is not a JSON object, for a member that is missing or in the wrong
        // number form, and for a state the constructor refuses.
        return nullptr;
    }
}

KyQuest::KyQuest(KyQuestType questType, const ConfigQuestRecord& record)
    : type(questType), expireTime(record.time), award(record.award), configID(record.id) {}

// Times must be written with a point and the other numbers without: Float refuses 300, and Int
// refuses 300.0.
KyQuest::KyQuest(const QuestJson& saved)
    : type(static_cast<KyQuestType>(saved.Int(TYPE))),
      state(static_cast<KyQuestState>(saved.Int(STATE))),
      expireTime(saved.Float(EXPIRE_TIME)),
      elapsedTime(saved.Float(ELAPSED_TIME)),
      award(saved.Int(AWARD)),
      configID(saved.Int(CONFIG_ID)),
      jsonDic(saved) {
    // Such a quest would never end, and so keep every other from being offered.
    if (state < KyQuestState::InProcess || state > KyQuestState::Expire) {
        throw std::runtime_error("a saved quest is in no known state");
    }
}

void KyQuest::Serialize() {
    // Clearing drops what an earlier save left, so a kind must call this before it adds its own
    // members.
    jsonDic.Clear();
    jsonDic.Set(TYPE, static_cast<int>(type));
    jsonDic.Set(STATE, static_cast<int>(state));
    jsonDic.Set(EXPIRE_TIME, expireTime);
    jsonDic.Set(ELAPSED_TIME, elapsedTime);
    jsonDic.Set(AWARD, award);
    jsonDic.Set(CONFIG_ID, configID);
}

std::string KyQuest::GetJSON() {
    Serialize();
    return jsonDic.ToText();
}

void KyQuest::UpdateProperties(std::span<const QuestEvent> events) {
    // Tested once for the whole batch: events that follow the one reaching the target still count,
    // as the state changes only at the next judging.
    if (state != KyQuestState::InProcess) return;
    for (const QuestEvent& event : events) UpdateProperty(event);
}

void KyQuest::IntervalUpdate(float deltaTime) {
    if (state != KyQuestState::InProcess) return;
    elapsedTime += deltaTime;
    UpdateState();
}

void KyQuest::Judge(int counter, int target) {
    // Time goes first: at 60.1 of 60 seconds the quest expires even with 10 of 10 done, while at
    // exactly 60 it can still finish.
    if (elapsedTime > expireTime) {
        state = KyQuestState::Expire;
    } else if (counter >= target) {
        state = KyQuestState::Finish;
    }
}

// The counter is not capped, so a win of 4 on top of 8/10 shows 12/10.
std::string KyQuest::Progress(int counter, int target) {
    return std::to_string(counter) + '/' + std::to_string(target);
}

// In the records of all three kinds, param1 is the amount to reach and param2 is what an event
// must match.
KyQuest_HuntFish::KyQuest_HuntFish(const ConfigQuestRecord& record)
    : KyQuest(KyQuestType::HuntFish, record), fishID(record.param2), numberFishes(record.param1) {}

KyQuest_HuntFish::KyQuest_HuntFish(const QuestJson& saved)
    : KyQuest(saved),
      fishID(saved.Int(FISH_ID)),
      numberFishes(saved.Int(NUMBER_FISHES)),
      fishCounter(saved.Int(FISH_COUNTER)) {}

void KyQuest_HuntFish::Serialize() {
    KyQuest::Serialize();
    jsonDic.Set(FISH_ID, fishID);
    jsonDic.Set(NUMBER_FISHES, numberFishes);
    jsonDic.Set(FISH_COUNTER, fishCounter);
}

void KyQuest_HuntFish::UpdateProperty(const QuestEvent& event) {
    if (event.first == KyQuestProperty::Fish && std::get<int>(event.second) == fishID) {
        fishCounter = SaturatingAdd(fishCounter, 1);
    }
}

KyQuest_UseGunCollectCoin::KyQuest_UseGunCollectCoin(const ConfigQuestRecord& record)
    : KyQuest(KyQuestType::UseGunCollectCoin, record), gunID(record.param2), numberCoins(record.param1) {}

KyQuest_UseGunCollectCoin::KyQuest_UseGunCollectCoin(const QuestJson& saved)
    : KyQuest(saved),
      gunID(saved.Int(GUN_ID)),
      numberCoins(saved.Int(NUMBER_COINS)),
      coinCounter(saved.Int(COIN_COUNTER)) {}

void KyQuest_UseGunCollectCoin::Serialize() {
    KyQuest::Serialize();
    jsonDic.Set(GUN_ID, gunID);
    jsonDic.Set(NUMBER_COINS, numberCoins);
    jsonDic.Set(COIN_COUNTER, coinCounter);
}

void KyQuest_UseGunCollectCoin::UpdateProperty(const QuestEvent& event) {
    coinCounter = SaturatingAdd(coinCounter, CoinsWonWith(event, KyQuestParam::GunID, gunID));
}

KyQuest_CollectCoinWithBet::KyQuest_CollectCoinWithBet(const ConfigQuestRecord& record)
    : KyQuest(KyQuestType::CollectCoinWithBet, record), numberCoins(record.param1), betMultiplier(record.param2) {}

KyQuest_CollectCoinWithBet::KyQuest_CollectCoinWithBet(const QuestJson& saved)
    : KyQuest(saved),
      numberCoins(saved.Int(NUMBER_COINS)),
      betMultiplier(saved.Int(BET_MULTIPLIER)),
      coinCounter(saved.Int(COIN_COUNTER)) {}

void KyQuest_CollectCoinWithBet::Serialize() {
    KyQuest::Serialize();
    jsonDic.Set(NUMBER_COINS, numberCoins);
    jsonDic.Set(BET_MULTIPLIER, betMultiplier);
    jsonDic.Set(COIN_COUNTER, coinCounter);
}

// The bet must match exactly: a quest for 5 gains nothing from a win at 10. Other events add 0.
void KyQuest_CollectCoinWithBet::UpdateProperty(const QuestEvent& event) {
    coinCounter = SaturatingAdd(coinCounter, CoinsWonWith(event, KyQuestParam::BetMultiplier, betMultiplier));
}

}  // namespace sb
