/*
 * Gives the config tables their lookups, their load checks and the data they derive from rows.
 * While a table is read, Refusal judges a row against those already taken, and CheckComplete
 * throws if a row the game cannot do without is absent. OnDataLoaded then builds the indexes and
 * maps that the keyed getters read, so those getters depend on it having run. Records are handed
 * out as pointers into the table, which last no longer than the table itself.
 */
#include "data/config_tables.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"
#include "framework/constants.h"
#include "framework/parse.h"

namespace sb {
namespace {

// Reads the first three pieces in the order of kGuns and keys each rate by its gun's id. The
// result is all or nothing: "0.5;0.2" and "0.5;x;0.1" both give nullopt, while in "0.5;0.2;0.1;9"
// the fourth piece is ignored.
std::optional<ConfigFish::Rates> ParsePowerupRates(std::string_view text) {
    constexpr std::array kGuns{KyGameConstant::POWERUP_GUN, KyGameConstant::LIGHTNING_GUN, KyGameConstant::NUKE_GUN};
    const std::vector<std::string_view> pieces = Split(text, ";");
    if (pieces.size() < kGuns.size()) return std::nullopt;
    ConfigFish::Rates rates;
    for (std::size_t i = 0; i < kGuns.size(); ++i) {
        const std::optional<float> rate = ParseNumber<float>(pieces[i]);
        if (!rate) return std::nullopt;
        rates[kGuns[i]] = *rate;
    }
    return rates;
}

// The row of that key among those taken so far, or null.
template <class Record>
const Record* Earlier(const std::vector<Record>& records, int Record::*key, int value) {
    // A plain scan, because the rows are checked before OnDataLoaded has indexed them. The pointer
    // it leads to is good only until the vector grows, so use it at once and do not keep it.
    const auto found = std::ranges::find(records, value, key);
    return found == records.end() ? nullptr : &*found;
}

}  // namespace

// Keeps the order and any repeats of the text: "3;x;7;3" gives 3, 7, 3.
std::vector<int> ConfigRouteDesignRecord::GetFishRoutes() const {
    std::vector<int> ids;
    for (const std::string_view piece : Split(routes, ";")) {
        if (const std::optional<int> id = ParseNumber<int>(piece)) ids.push_back(*id);
    }
    return ids;
}

ConfigGun::ConfigGun() : GConfigDataTable("ConfigGun") {}

const ConfigGunRecord* ConfigGun::GetGunByID(int id) const {
    return FindRecordByIndex("id", id);
}

const ConfigGunRecord* ConfigGun::GetGunByName(const std::string& name) const {
    return FindRecordByIndex("name", name);
}

// The names and key types here must agree with those the getters pass to FindRecordByIndex: an int
// for "id", a string for "name".
void ConfigGun::OnDataLoaded() {
    RebuildIndexField<int>("id");
    RebuildIndexField<std::string>("name");
}

// Returns the reason to leave the row out, or an empty text to accept it. Of two rows with one id
// the first stays. With a bulletPrice of 0, gun 100 is refused and gun 101 is accepted.
std::string ConfigGun::Refusal(const ConfigGunRecord& row) const {
    if (Earlier(Records(), &ConfigGunRecord::id, row.id)) return fmt::format("there is a gun {} before it", row.id);
    // Only the special guns, which have ids above 100, are free to fire.
    if (row.id <= 100 && row.bulletPrice < 1) {
        return fmt::format("it is a normal gun, and its bulletPrice is {}, which is below 1", row.bulletPrice);
    }
    return {};
}

// Gun 1 and the three power-up guns must all be present. The error thrown is a std::exception, the
// type that ConfigManager::LoadAndReport catches and logs.
void ConfigGun::CheckComplete() const {
    for (const int id : {1, KyGameConstant::LIGHTNING_GUN, KyGameConstant::NUKE_GUN, KyGameConstant::POWERUP_GUN}) {
        if (!Earlier(Records(), &ConfigGunRecord::id, id))
            throw std::runtime_error(fmt::format("there is no gun {}", id));
    }
}

ConfigFish::ConfigFish() : GConfigDataTable("ConfigFish") {}

const ConfigFishRecord* ConfigFish::GetFishByID(int id) const {
    return FindRecordByIndex("id", id);
}

const ConfigFishRecord* ConfigFish::GetFishByName(const std::string& name) const {
    return FindRecordByIndex("name", name);
}

// Null means either that there is no such fish or that its powerupRates could not be read, so
// check before use. The pointer is into powerupRates_, which OnDataLoaded clears.
const ConfigFish::Rates* ConfigFish::GetPowerupRates(int fishID) const {
    const auto found = powerupRates_.find(fishID);
    return found == powerupRates_.end() ? nullptr : &found->second;
}

void ConfigFish::OnDataLoaded() {
    RebuildIndexField<int>("id");
    RebuildIndexField<std::string>("name");
    // Without this, a fish that is gone from newly loaded rows would keep its old rates.
    powerupRates_.clear();
    for (const ConfigFishRecord& fish : Records()) {
        // Bad rates cost the fish only its entry in this map; its record stays and can still be
        // found by id or name.
        if (std::optional<Rates> rates = ParsePowerupRates(fish.powerupRates)) {
            powerupRates_[fish.id] = std::move(*rates);
        } else {
            powerupRates_.erase(fish.id);  // a later row of an id stands in for the earlier one
            Log::Warning("ConfigFish: the powerupRates of fish {} are not three numbers", fish.id);
        }
    }
}

void ConfigFish::CheckComplete() const {
    if (IsEmpty()) throw std::runtime_error("there is no fish");
}

ConfigFishGroup::ConfigFishGroup() : GConfigDataTable("ConfigFishGroup") {}

const ConfigFishGroupRecord* ConfigFishGroup::GetFishGroupByID(int id) const {
    return FindRecordByIndex("id", id);
}

// Several groups can share a fish, hence a span. It owns nothing: it views the table's own index,
// and must not be held across LoadFishConfigs(true).
std::span<const ConfigFishGroupRecord* const> ConfigFishGroup::GetFishGroupsByFishID(int fishID) const {
    return FindRecordsByIndex("fishID", fishID);
}

void ConfigFishGroup::OnDataLoaded() {
    RebuildIndexField<int>("id");
    RebuildIndexField<int>("fishID");
    RebuildIndexField<std::string>("name");
}

ConfigLevel::ConfigLevel() : GConfigDataTable("ConfigLevel") {}

const ConfigLevelRecord* ConfigLevel::GetLevel(int level) const {
    return FindRecordByIndex("level", level);
}

void ConfigLevel::OnDataLoaded() {
    RebuildIndexField<int>("level");
}

// Keeps accountXP strictly rising from one level to the next, whatever order the rows come in. A
// row is compared with whichever neighbours are already taken; a neighbour that comes later is
// compared with this row in its turn.
std::string ConfigLevel::Refusal(const ConfigLevelRecord& row) const {
    if (Earlier(Records(), &ConfigLevelRecord::level, row.level)) {
        return fmt::format("there is a level {} before it", row.level);
    }
    const ConfigLevelRecord* below = Earlier(Records(), &ConfigLevelRecord::level, row.level - 1);
    // Equality is refused too: with level 2 taken at 100 experience, level 3 may begin at 101 but
    // not at 100.
    if (below && below->accountXP >= row.accountXP) {
        return fmt::format("level {} begins at {} experience, no more than level {}", row.level, row.accountXP,
                           below->level);
    }
    // Needed for rows listed out of order: if level 3 was taken at 300, a level 2 that follows it
    // must begin below 300.
    const ConfigLevelRecord* above = Earlier(Records(), &ConfigLevelRecord::level, row.level + 1);
    if (above && above->accountXP <= row.accountXP) {
        return fmt::format("level {} begins at {} experience, no less than level {}", row.level, row.accountXP,
                           above->level);
    }
    return {};
}

void ConfigLevel::CheckComplete() const {
    if (!Earlier(Records(), &ConfigLevelRecord::level, 1)) throw std::runtime_error("there is no level 1");
}

ConfigShop::ConfigShop() : GConfigDataTable("ConfigShop") {}

const ConfigShopRecord* ConfigShop::GetShop(const std::string& prodId) const {
    return FindRecordByIndex("prodId", prodId);
}

void ConfigShop::OnDataLoaded() {
    RebuildIndexField<std::string>("prodId");
}

ConfigSeason::ConfigSeason() : GConfigDataTable("ConfigSeason") {}

// Despite its name, this looks up a season.
const ConfigSeasonRecord* ConfigSeason::GetFishByID(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigSeason::OnDataLoaded() {
    RebuildIndexField<int>("id");
}

// At least one season must have an id of 100 or less. A table holding only season 101 fails, and
// so does an empty one, since none_of is true of no rows.
void ConfigSeason::CheckComplete() const {
    const auto isNormal = [](const ConfigSeasonRecord& season) { return season.id <= 100; };
    if (std::ranges::none_of(Records(), isNormal)) throw std::runtime_error("there is no normal season");
}

ConfigRouteDesign::ConfigRouteDesign() : GConfigDataTable("ConfigRouteDesign") {}

ConfigPowerup::ConfigPowerup() : GConfigDataTable("ConfigPowerup") {}

// A bet without a row gets the largest int, a limit that no int total can exceed. Do not add to
// the result without widening it first, as that would overflow.
int ConfigPowerup::GetGoldLimitForMultiplier(int multiplier) const {
    const auto found = powerupTable_.find(multiplier);
    return found == powerupTable_.end() ? std::numeric_limits<int>::max() : found->second;
}

void ConfigPowerup::OnDataLoaded() {
    powerupTable_.clear();
    // If a multiplier is repeated, the last row wins.
    for (const ConfigPowerupRecord& row : Records()) powerupTable_[row.multiplier] = row.gold;
    // A missing bet is only warned of, since GetGoldLimitForMultiplier has an answer for it; the
    // load goes on.
    for (const int bet : KyGameConstant::BET_MULTIPLIERS) {
        if (!powerupTable_.contains(bet)) Log::Warning("{} has no row for the bet {}", GetName(), bet);
    }
}

ConfigQuest::ConfigQuest() : GConfigDataTable("ConfigQuest") {}

const ConfigQuestRecord* ConfigQuest::GetQuestByID(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigQuest::OnDataLoaded() {
    RebuildIndexField<int>("id");
}

// This table and ConfigString ask for blank lines to be skipped; the others here leave that option
// at its default.
ConfigFont::ConfigFont() : GConfigDataTable("ConfigFont", {.skipsBlankLines = true}) {}

const ConfigFontItem* ConfigFont::GetFontItem(const std::string& alias) const {
    return FindRecordByIndex("alias", alias);
}

void ConfigFont::OnDataLoaded() {
    RebuildIndexField<std::string>("alias");
}

ConfigString::ConfigString() : GConfigDataTable("ConfigString", {.skipsBlankLines = true}) {}

const ConfigStringItem* ConfigString::GetStringItem(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigString::OnDataLoaded() {
    RebuildIndexField<int>("id");
    RebuildIndexField<std::string>("alias");
}

ConfigPayPort::ConfigPayPort() : GConfigDataTable("ConfigPayPort") {}

const ConfigPayPortRecord* ConfigPayPort::GetItemByID(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigPayPort::OnDataLoaded() {
    RebuildIndexField<int>("id");
}

ConfigPayPortBuild::ConfigPayPortBuild() : GConfigDataTable("ConfigPayPortBuild") {}

const ConfigPayPortBuildRecord* ConfigPayPortBuild::GetItemByID(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigPayPortBuild::OnDataLoaded() {
    RebuildIndexField<int>("id");
}

ConfigCardType::ConfigCardType() : GConfigDataTable("ConfigCardType") {}

const ConfigCardTypeRecord* ConfigCardType::GetCardTypeByID(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigCardType::OnDataLoaded() {
    RebuildIndexField<int>("id");
}

ConfigCard::ConfigCard() : GConfigDataTable("ConfigCard") {}

// Goes through all the rows and returns pointers to the matching ones, in the order of Records().
// The vector is the caller's, but the cards still belong to the table. An unknown type gives an
// empty vector.
std::vector<const ConfigCardRecord*> ConfigCard::GetCardByType(int cardType) const {
    std::vector<const ConfigCardRecord*> cards;
    for (const ConfigCardRecord& card : Records()) {
        if (card.cardType == cardType) cards.push_back(&card);
    }
    return cards;
}

void ConfigCard::OnDataLoaded() {
    RebuildIndexField<int>("cardType");
}

// The one table here that turns skipsComments off.
ConfigRoute::ConfigRoute() : GConfigDataTable("ConfigRoute", {.skipsComments = false}) {}

const ConfigRouteRecord* ConfigRoute::GetRouteByID(int id) const {
    return FindRecordByIndex("id", id);
}

void ConfigRoute::OnDataLoaded() {
    RebuildIndexField<int>("id");
    routeIDToPrefabName_.clear();
    // For a repeated id, the prefab name of the last row is the one kept.
    for (const ConfigRouteRecord& route : Records()) routeIDToPrefabName_[route.id] = route.prefabName;
}

}  // namespace sb
