#pragma once

#include <string>
#include <vector>

#include "data/data_table.h"

// The rows of the tables under assets/Config.
namespace sb {

// The most gold that one price, reward or pack is. Times the largest bet, or summed over a net, it may still pass the
// largest int: such sums saturate.
inline constexpr int kMostGold = 1'000'000;

// A gun. Ids above 100 are the special guns.
struct ConfigGunRecord {
    int id = 0;
    std::string name;
    std::string bulletName;        // a template under "Prefabs/Gun/"
    std::string impactEffectName;  // a template under "Prefabs/Effect/"
    float bulletSpeed = 0;
    float bulletAoe = 0;          // blast radius
    int bulletPrice = 0;          // gold for a shot at bet 1; a normal gun's is at least 1
    float cooldown = 0;           // seconds between shots
    int maxHits = 0;              // the most fish that one shot can hit
    float hitRateMultiplier = 0;  // a factor of the kill roll

    static constexpr auto Columns() {
        using R = ConfigGunRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id, EmptyCell::Fails, {1}},
            {"name", &R::name},
            {"bulletName", &R::bulletName},
            {"impactEffectName", &R::impactEffectName},
            {"bulletSpeed", &R::bulletSpeed, EmptyCell::Fails, {0.1, 1000}},
            {"bulletAoe", &R::bulletAoe, EmptyCell::Fails, {0, 32}},
            {"bulletPrice", &R::bulletPrice, EmptyCell::Fails, {0, kMostGold}},
            {"cooldown", &R::cooldown, EmptyCell::Fails, {0, 60}},
            {"maxHits", &R::maxHits, EmptyCell::Fails, {1, 1000}},
            {"hitRateMultiplier", &R::hitRateMultiplier, EmptyCell::Fails, {0.001, 1000}},
        });
    }
};

// A kind of fish.
struct ConfigFishRecord {
    int id = 0;
    std::string name;          // a template under "Prefabs/Fish/"
    float rate = 0;            // a factor of the kill roll
    int price = 0;             // gold for a kill at bet 1
    std::string powerupRates;  // "a;b;c": the rates of the power-up gun, the lightning and the nuke

    static constexpr auto Columns() {
        using R = ConfigFishRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id, EmptyCell::Fails, {1}},
            {"name", &R::name},
            {"rate", &R::rate, EmptyCell::Fails, {0.0001, 1}},
            {"price", &R::price, EmptyCell::Fails, {1, kMostGold}},
            {"powerupRates", &R::powerupRates},
        });
    }
};

// A formation of fish.
struct ConfigFishGroupRecord {
    int id = 0;
    std::string name;  // a template under "Prefabs/FishGroup/"
    int fishID = 0;

    static constexpr auto Columns() {
        using R = ConfigFishGroupRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"name", &R::name},
            {"fishID", &R::fishID},
        });
    }
};

// A player's level.
struct ConfigLevelRecord {
    int level = 0;
    int xpPerLevel = 0;  // the experience that the level spans
    int accountXP = 0;   // the total experience at which it begins, more than the level before
    int day = 0;
    int payoutRate = 0;  // percent, in single play
    int maxBet = 0;
    int gold = 0;  // paid on rising out of this level

    static constexpr auto Columns() {
        using R = ConfigLevelRecord;
        return std::to_array<Column<R>>({
            {"level", &R::level, EmptyCell::IsZero, {1}},
            {"xpPerLevel", &R::xpPerLevel, EmptyCell::IsZero, {1}},
            {"accountXP", &R::accountXP, EmptyCell::IsZero, {0}},
            {"day", &R::day, EmptyCell::IsZero},
            {"payoutRate", &R::payoutRate, EmptyCell::IsZero, {1, 1000}},
            {"maxBet", &R::maxBet, EmptyCell::IsZero, {1}},
            {"gold", &R::gold, EmptyCell::IsZero, {0, kMostGold}},
        });
    }
};

// Something to buy.
struct ConfigShopRecord {
    std::string prodId;  // an in-app product, or "card." and a scratch card's amount
    int gold = 0;
    int bonus = 0;
    float cash = 0;
    float dayOff = 0;  // days without ads

    static constexpr auto Columns() {
        using R = ConfigShopRecord;
        return std::to_array<Column<R>>({
            {"prodId", &R::prodId},
            {"gold", &R::gold, EmptyCell::Fails, {1, kMostGold}},
            {"bonus", &R::bonus, EmptyCell::Fails, {0, kMostGold}},
            {"cash", &R::cash, EmptyCell::Fails, {0}},
            {"dayOff", &R::dayOff, EmptyCell::Fails, {0, 3650}},
        });
    }
};

// A wave of fish. Ids above 100 are the special seasons.
struct ConfigSeasonRecord {
    int id = 0;
    std::string name;
    float totalTime = 0;            // seconds
    int randomRoutes = 0;           // non-zero: spawns are drawn at random, not read from the design
    std::string configRouteDesign;  // a table under "Config/"
    std::string scenes;             // it plays in each scene whose name this contains

    static constexpr auto Columns() {
        using R = ConfigSeasonRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"name", &R::name},
            {"totalTime", &R::totalTime, EmptyCell::Fails, {1}},
            {"randomRoutes", &R::randomRoutes},
            {"configRouteDesign", &R::configRouteDesign},
            {"scenes", &R::scenes},
        });
    }
};

// Routes that start together.
struct ConfigRouteDesignRecord {
    float time = 0;      // seconds from the season's start
    std::string routes;  // ids separated by ";"

    // The ids in `routes`, skipping whatever is not an integer.
    std::vector<int> GetFishRoutes() const;

    static constexpr auto Columns() {
        using R = ConfigRouteDesignRecord;
        return std::to_array<Column<R>>({
            {"time", &R::time},
            {"routes", &R::routes},
        });
    }
};

// The gold that fills the power-up meter of one bet.
struct ConfigPowerupRecord {
    int multiplier = 0;
    int gold = 0;

    static constexpr auto Columns() {
        using R = ConfigPowerupRecord;
        return std::to_array<Column<R>>({
            {"multiplier", &R::multiplier, EmptyCell::Fails, {1}},
            {"gold", &R::gold, EmptyCell::Fails, {1}},
        });
    }
};

// A quest that can be set.
struct ConfigQuestRecord {
    int id = 0;
    int type = 0;    // 0 hunt fish, 1 win gold with a gun, 2 win gold at a bet
    int param1 = 0;  // how many fish, or how much gold
    int param2 = 0;  // which fish, gun or bet
    float time = 0;  // seconds allowed
    int award = 0;
    int titleID = 0;
    int descriptionID = 0;

    static constexpr auto Columns() {
        using R = ConfigQuestRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"type", &R::type, EmptyCell::Fails, {0, 2}},
            {"param1", &R::param1, EmptyCell::Fails, {1}},
            {"param2", &R::param2},
            {"time", &R::time, EmptyCell::IsZero, {0}},
            {"award", &R::award, EmptyCell::Fails, {1, kMostGold}},
            {"titleID", &R::titleID},
            {"descriptionID", &R::descriptionID},
        });
    }
};

// A font that widgets name, and the one that stands in for it in each language.
struct ConfigFontItem {
    std::string alias;
    std::string en;
    std::string vn;
    std::string chn;

    static constexpr auto Columns() {
        using R = ConfigFontItem;
        return std::to_array<Column<R>>({
            {"alias", &R::alias},
            {"en", &R::en},
            {"vn", &R::vn},
            {"chn", &R::chn},
        });
    }
};

// A text that the player reads. A backslash and an n make a line break.
struct ConfigStringItem {
    int id = 0;
    std::string alias;
    std::string en;
    std::string vn;
    std::string chn;
    std::string info;  // a note for the authors

    static constexpr auto Columns() {
        using R = ConfigStringItem;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"alias", &R::alias},
            {"en", &R::en},
            {"vn", &R::vn},
            {"chn", &R::chn},
            {"info", &R::info},
        });
    }
};

// A way to pay.
struct ConfigPayPortRecord {
    int id = 0;
    std::string name;
    std::string logoName;

    static constexpr auto Columns() {
        using R = ConfigPayPortRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"name", &R::name},
            {"logoName", &R::logoName},
        });
    }
};

// The ways to pay that one build of the game offers.
struct ConfigPayPortBuildRecord {
    int id = 0;
    std::string name;
    std::string payPortsGold;
    std::string payPortsDiamond;

    static constexpr auto Columns() {
        using R = ConfigPayPortBuildRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"name", &R::name},
            {"payPortsGold", &R::payPortsGold},
            {"payPortsDiamond", &R::payPortsDiamond},
        });
    }
};

// An issuer of scratch cards.
struct ConfigCardTypeRecord {
    int id = 0;
    std::string name;
    std::string logoName;

    static constexpr auto Columns() {
        using R = ConfigCardTypeRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"name", &R::name},
            {"logoName", &R::logoName},
        });
    }
};

// A scratch card of one issuer and value.
struct ConfigCardRecord {
    std::string id;
    int cardType = 0;
    int diamondValue = 0;
    int cardValue = 0;

    static constexpr auto Columns() {
        using R = ConfigCardRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"cardType", &R::cardType},
            {"diamondValue", &R::diamondValue},
            {"cardValue", &R::cardValue},
        });
    }
};

// A route written out as text.
struct ConfigRouteRecord {
    int id = 0;
    std::string prefabName;
    std::string nodes;

    static constexpr auto Columns() {
        using R = ConfigRouteRecord;
        return std::to_array<Column<R>>({
            {"id", &R::id},
            {"prefabName", &R::prefabName},
            {"nodes", &R::nodes},
        });
    }
};

}  // namespace sb
