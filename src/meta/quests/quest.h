#pragma once

#include <map>
#include <memory>
#include <span>

#include "engine/core/ref.h"
#include "meta/quests/quest_json.h"

namespace sb {

struct ConfigQuestRecord;

enum class KyQuestType { HuntFish, UseGunCollectCoin, CollectCoinWithBet };
enum class KyQuestState { InProcess, Finish, Expire };
// The kinds of event that play feeds to a quest.
enum class KyQuestProperty { Fish, Bullet, Coin };
enum class KyQuestParam { GunID, NumberCoins, BetMultiplier };

// A Fish event carries the id of the fish that was caught, and a Coin event all three parameters.
using QuestParams = std::map<KyQuestParam, int>;
using QuestValue = std::variant<int, QuestParams>;
using QuestEvent = std::pair<KyQuestProperty, QuestValue>;

// A task with a time limit and an award. Its time is play time, and is judged only as that is fed to it.
class KyQuest : public Referable {
public:
    static constexpr std::string_view TYPE = "type";
    static constexpr std::string_view STATE = "state";
    static constexpr std::string_view EXPIRE_TIME = "expireTime";
    static constexpr std::string_view ELAPSED_TIME = "elapsedTime";
    static constexpr std::string_view AWARD = "award";
    static constexpr std::string_view CONFIG_ID = "configID";

    // Null for a record of no known type.
    static std::unique_ptr<KyQuest> FromRecord(const ConfigQuestRecord& record);
    // Null unless the text is a whole quest of a known type.
    static std::unique_ptr<KyQuest> FromJSON(std::string_view text);

    virtual ~KyQuest() = default;

    // Writes the quest into `jsonDic`.
    virtual void Serialize();
    virtual void UpdateState() {}
    virtual void UpdateProperty(const QuestEvent& /*event*/) {}
    // How far the player has come: "3/10".
    virtual std::string GetStatus() const { return {}; }

    std::string GetJSON();
    // These two do nothing once the quest has finished or expired.
    void UpdateProperties(std::span<const QuestEvent> events);
    void IntervalUpdate(float deltaTime);
    // Negative once overdue.
    float GetRemainTime() const { return expireTime - elapsedTime; }

    KyQuestType type;
    KyQuestState state = KyQuestState::InProcess;
    float expireTime;
    float elapsedTime = 0;
    int award;
    int configID;
    QuestJson jsonDic;

protected:
    KyQuest(KyQuestType questType, const ConfigQuestRecord& record);
    // Throws when a member is missing or of the wrong form; so do the kinds' constructors.
    explicit KyQuest(const QuestJson& saved);

    void Judge(int counter, int target);
    static std::string Progress(int counter, int target);
};

// Catch so many fish of one kind.
class KyQuest_HuntFish final : public KyQuest {
public:
    static constexpr std::string_view FISH_ID = "fishID";
    static constexpr std::string_view NUMBER_FISHES = "numberFishes";
    static constexpr std::string_view FISH_COUNTER = "fishCounter";

    explicit KyQuest_HuntFish(const ConfigQuestRecord& record);
    explicit KyQuest_HuntFish(const QuestJson& saved);

    void Serialize() override;
    void UpdateState() override { Judge(fishCounter, numberFishes); }
    void UpdateProperty(const QuestEvent& event) override;
    std::string GetStatus() const override { return Progress(fishCounter, numberFishes); }

    int fishID;
    int numberFishes;
    int fishCounter = 0;
};

// Win so much gold with one gun.
class KyQuest_UseGunCollectCoin final : public KyQuest {
public:
    static constexpr std::string_view GUN_ID = "gunID";
    static constexpr std::string_view NUMBER_COINS = "numberCoins";
    static constexpr std::string_view COIN_COUNTER = "coinCounter";

    explicit KyQuest_UseGunCollectCoin(const ConfigQuestRecord& record);
    explicit KyQuest_UseGunCollectCoin(const QuestJson& saved);

    void Serialize() override;
    void UpdateState() override { Judge(coinCounter, numberCoins); }
    void UpdateProperty(const QuestEvent& event) override;
    std::string GetStatus() const override { return Progress(coinCounter, numberCoins); }

    int gunID;
    int numberCoins;
    int coinCounter = 0;
};

// Win so much gold at one bet.
class KyQuest_CollectCoinWithBet final : public KyQuest {
public:
    static constexpr std::string_view NUMBER_COINS = "numberCoins";
    static constexpr std::string_view BET_MULTIPLIER = "betMultiplier";
    static constexpr std::string_view COIN_COUNTER = "coinCounter";

    explicit KyQuest_CollectCoinWithBet(const ConfigQuestRecord& record);
    explicit KyQuest_CollectCoinWithBet(const QuestJson& saved);

    void Serialize() override;
    void UpdateState() override { Judge(coinCounter, numberCoins); }
    void UpdateProperty(const QuestEvent& event) override;
    std::string GetStatus() const override { return Progress(coinCounter, numberCoins); }

    int numberCoins;
    int betMultiplier;
    int coinCounter = 0;
};

}  // namespace sb
