/*
 * Holds the player's saved values in memory, one JSON object per group, and reads and writes them
 * by the rules of the kKeys table. Load fills the groups from the data stream; until then reads
 * give defaults and writes are refused. Typed reads go through FindStored and treat a value of the
 * wrong kind as absent. Writes end in SetProperty, which hands the whole group back to the stream
 * as text, and Flush follows from ForceSave or the periodic routine.
 */
#include "profile/player_profile.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "framework/constants.h"
#include "framework/parse.h"
#include "framework/utils.h"

namespace sb {
namespace {

using namespace KyProfileGroup;
using namespace KyProfileProperty;
using Json = nlohmann::json;

// Keeps the numbers worth cheating on from being found by value. Saved games depend on it.
constexpr std::int64_t kMask = 0x2B5E'A7C4'6D19'F38A;

// How a value is stored and read. Int is limited to the range of int when read, Long is not. Bool
// is a JSON true or false, while BoolAsInteger is a JSON number. Meters is an object of whole
// numbers.
enum class Form { Int, Long, Bool, BoolAsInteger, Float, Text, Meters };

// Rules for whole numbers.
constexpr unsigned kPlain = 0;
// The rules are single bits, joined with | and tested with &.
constexpr unsigned kMasked = 1;
constexpr unsigned kNeverNegative = 2;

// One row of the table. The saved JSON knows a value by `prop`, while GetByName and SetByName look
// it up by `name`.
struct Key {
    std::string_view prop;
    std::string_view group;
    std::string_view name;  // of its typed property
    Form form;
    unsigned rules = kPlain;
    std::int64_t defaultValue = 0;

    // Masking twice gives the number back.
    std::int64_t Mask(std::int64_t value) const { return rules & kMasked ? value ^ kMask : value; }
};

// Each group used in kKeys has to be listed here: Load creates only these, and FindStored throws
// for a group that was not created.
constexpr std::string_view kGroups[] = {BASIC, SETTINGS, QUEST, ITEM, STATISTIC};

// Rows decide how existing saves are read: adding or dropping kMasked, or changing between Bool
// and a number form, makes a stored value read as something else. Defaults are written unmasked,
// as GetWhole returns them without calling Mask. They apply to whole numbers and flags only; a
// missing Float reads as 0 and a missing Text as empty.
constexpr Key kKeys[] = {
    {GOLD, BASIC, "gold", Form::Int, kMasked | kNeverNegative, KyDefines::DEFAULT_GOLD},
    {TURNOFF_ADS, BASIC, "turnOffAds", Form::Float},
    {DATETURNOFF_ADS, BASIC, "dateTurnOffAds", Form::Long, kMasked | kNeverNegative},
    {DIAMOND, BASIC, "diamond", Form::Int, kMasked | kNeverNegative},
    {LEVEL, BASIC, "level", Form::Int, kMasked, KyDefines::DEFAULT_LEVEL},
    {XP, BASIC, "xp", Form::Int, kMasked},
    {LAST_TIME_SHOW_RATING, BASIC, "lastTimeShowRating", Form::Long},
    {TARGET_APP, BASIC, "targetApp", Form::Text},
    {DATA_RESTORED, BASIC, "dataRestored", Form::Bool},
    {LASTTIME_HOURLY, BASIC, "lastTimeHourly", Form::Long},
    {NEXT_DAILY, BASIC, "isNextDaily", Form::Bool, kPlain, true},
    {LAST_TIME_DAILY, BASIC, "lastTimeDaily", Form::Long, kPlain, KyDefines::DEFAULT_1_1_2015},
    {CURRENT_DAY_BONUS, BASIC, "currentDayBonus", Form::Int},
    {COUNTING_SHOW_RATING, BASIC, "countingShowRating", Form::Int, kMasked | kNeverNegative},
    {BONUS_SPECIAL_GUN, BASIC, "bonusSpecialGun", Form::Int, kMasked | kNeverNegative},
    {COUNTING_LUCKYGOLD, BASIC, "countingLuckyGold", Form::Int, kMasked | kNeverNegative},
    {NEXTTIME_LUCKYGOLD, BASIC, "nextTimeLuckyGold", Form::Long, kPlain, KyDefines::DEFAULT_1_1_2015},
    {TIMEZONE, BASIC, "timeZone", Form::Long},
    {FLAGTIMEZONE, BASIC, "flagTimeZone", Form::Int},
    {GEO, BASIC, "geo", Form::Int},
    {CARDRESTORE, BASIC, "cardRestore", Form::Bool},
    {LUCKYGOLD_SERVION, BASIC, "luckyGoldVersion", Form::Int, kMasked | kNeverNegative},
    {OWED_PAYMENTS, BASIC, "owedPayments", Form::Text},
    {MUSIC, SETTINGS, "music", Form::Bool, kPlain, true},
    {SOUND, SETTINGS, "sound", Form::Bool, kPlain, true},
    {FIRSTCASHSHOP, SETTINGS, "firstCashShop", Form::Bool},
    {LAST_QUEST_FINISHED_TIME, QUEST, "lastQuestFinishedTime", Form::Long},
    {QUEST_DAILY_COUNTER, QUEST, "questDailyCounter", Form::Int},
    {ACTIVE_QUEST, QUEST, "activeQuest", Form::Text},
    {POWER_UP, ITEM, "powerups", Form::Meters},
    {LIGHTNING, ITEM, "lightning", Form::Int},
    {NUKE, ITEM, "nuke", Form::Int},
    {STAT_FIRST_PAY, STATISTIC, "stat_firstPay", Form::BoolAsInteger},
    {LAST_TIME_SHOW_MULTI_TUT, STATISTIC, "lastTimeShowMultiTut", Form::Long},
    {INSTALL_SOURCE_SENT, STATISTIC, "installSourceSent", Form::Bool},
};

// `by` picks the column to search, &Key::prop or &Key::name. Gives null when no row matches.
const Key* FindKey(std::string_view Key::*by, std::string_view wanted) {
    const Key* key = std::ranges::find(kKeys, wanted, by);
    return key == std::end(kKeys) ? nullptr : key;
}

// Members that are not integers are left out.
KyPlayerProfile::Meters ToMeters(const Json& object) {
    KyPlayerProfile::Meters meters;
    for (const auto& [bet, meter] : object.items()) {
        if (meter.is_number_integer()) meters[bet] = meter.get<std::int64_t>();
    }
    return meters;
}

// No value the game stores nests this deep: the power-up meters, the deepest, are an object in the group's object.
constexpr int kDeepest = 8;

// The group's members, less those that nest deeper than kDeepest, whose keys are added to `tooDeep`. The parse takes
// any depth, and what is left can be written out again without running out of stack.
Json ParseGroup(std::string_view text, std::vector<std::string>& tooDeep) {
    std::string member;
    const auto keep = [&](int depth, Json::parse_event_t event, Json& parsed) {
        using enum Json::parse_event_t;
        // Depth 0 is the group's own object, so a key at depth 1 names one of its members. It is
        // remembered to tell which member a deeper container belongs to.
        if (depth == 1 && event == key) member = parsed.get<std::string>();
        // The group's object opens at depth 0 and a list directly in a member at depth 1.
        // Containers opening at depths 0 to 7 stay, and one opening at 8 is dropped.
        if ((event != object_start && event != array_start) || depth < kDeepest) return true;
        // Containers inside a dropped one come through here too, under the same member. Comparing
        // with the last name keeps them from adding it again and again.
        if (tooDeep.empty() || tooDeep.back() != member) tooDeep.push_back(member);
        return false;
    };
    // With exceptions off, text that is not JSON gives a discarded value, which is no object and
    // so counts as unreadable in GetGroup.
    Json group = Json::parse(text, keep, false);
    if (group.is_object()) {
        // The callback cut out only the part that was too deep. The whole member goes, so that no
        // half of it is taken for a real value.
        for (const std::string& key : tooDeep) group.erase(key);
    }
    return group;
}

// Turns whichever alternative a Value holds into JSON. An empty Value is stored as null, which the
// getters treat like a missing one.
struct ToJson {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(const auto& value) const { return value; }
};

}  // namespace

// Starts as JSON null, which the first [] in GetGroup turns into an object.
KyPlayerProfile::KyPlayerProfile() : data_(std::make_unique<Json>()) {}

KyPlayerProfile::~KyPlayerProfile() = default;

void KyPlayerProfile::Load(std::unique_ptr<KyProfileDataStream> dataStream) {
    dataStream_ = std::move(dataStream);
    InitGroupInfo();
    for (const std::string_view group : kGroups) GetGroup(group);
    // A routine from an earlier Load is stopped even if the new stream wants no periodic saves.
    periodicSave_.Stop();
    if (dataStream_->saveInterval > 0) periodicSave_ = StartRoutine(OnSaveInterval());
}

void KyPlayerProfile::ForceSave() {
    if (dataStream_) dataStream_->Flush();
}

// Gives the value as it is stored, so a masked number comes out still masked; GetWhole is what
// unmasks it. Null and lists give the default.
KyPlayerProfile::Value KyPlayerProfile::GetProperty(std::string_view prop, Value defaultValue) const {
    const Json* stored = FindStored(prop);
    if (!stored) return defaultValue;
    if (stored->is_boolean()) return stored->get<bool>();
    if (stored->is_number_integer()) return stored->get<std::int64_t>();
    if (stored->is_number_float()) return stored->get<double>();
    if (stored->is_string()) return stored->get<std::string>();
    if (stored->is_object()) return ToMeters(*stored);
    return defaultValue;
}

void KyPlayerProfile::SetProperty(std::string_view prop, const Value& value) {
    const auto group = propGroup_.find(prop);
    // Only properties in kKeys have a group. For others the value is logged and dropped.
    if (group == propGroup_.end()) return Log::Error("[Profile] {} isn't in any group!!!", prop);
    (*data_)[group->second][prop] = std::visit(ToJson{}, value);
    SetGroup(group->second);
}

bool KyPlayerProfile::HasProperty(std::string_view name) {
    return FindKey(&Key::name, name) != nullptr;
}

// Writes a value in the text form that SetByName takes, with masks removed and missing values as
// their defaults. Gives nothing only for an unknown name.
std::optional<std::string> KyPlayerProfile::GetByName(std::string_view name) const {
    const Key* key = FindKey(&Key::name, name);
    if (!key) return std::nullopt;
    switch (key->form) {
        case Form::Int: return std::to_string(GetInt(key->prop));
        case Form::Long: return std::to_string(GetWhole(key->prop));
        case Form::Bool:
        case Form::BoolAsInteger: return GetWhole(key->prop) != 0 ? "1" : "0";
        case Form::Float: return fmt::format("{}", GetFloat(key->prop));
        case Form::Text: return GetText(key->prop);
        case Form::Meters: return Json(Powerups().value_or(Meters{})).dump();
    }
    return std::nullopt;
}

bool KyPlayerProfile::SetByName(std::string_view name, std::string_view value) {
    const Key* key = FindKey(&Key::name, name);
    if (!key || !IsLoaded()) return false;
    // `number` is an optional from ParseNumber. Text that does not parse writes nothing and makes
    // SetByName return false.
    const auto setWhole = [&](auto number) {
        if (number) SetWhole(key->prop, *number);
        return number.has_value();
    };
    switch (key->form) {
        case Form::Int: return setWhole(ParseNumber<int>(value));
        case Form::Long: return setWhole(ParseNumber<std::int64_t>(value));
        case Form::Bool:
        // Other numbers, such as "2", are refused here, though GetByName shows any stored number
        // but 0 as "1".
        case Form::BoolAsInteger: return (value == "0" || value == "1") && setWhole(ParseNumber<int>(value));
        case Form::Float: {
            const std::optional<float> number = ParseNumber<float>(value);
            if (number) SetProperty(key->prop, double{*number});
            return number.has_value();
        }
        case Form::Text: SetProperty(key->prop, std::string(value)); return true;
        case Form::Meters: {
            const Json object = Json::parse(value, nullptr, false);
            // Members that are not whole numbers are dropped, and the call still succeeds:
            // {"a":3,"b":"x"} stores only a.
            if (object.is_object()) SetProperty(key->prop, ToMeters(object));
            return object.is_object();
        }
    }
    return false;
}

void KyPlayerProfile::AddGold(std::int64_t amount) {
    SetGold(SaturatingAdd(Gold(), amount));
}

void KyPlayerProfile::AddXp(std::int64_t amount) {
    SetXp(SaturatingAdd(Xp(), amount));
}

// Tells meters that were never stored, or are no object, from an empty set of them.
std::optional<KyPlayerProfile::Meters> KyPlayerProfile::Powerups() const {
    const Json* stored = FindStored(POWER_UP);
    if (!stored || !stored->is_object()) return std::nullopt;
    return ToMeters(*stored);
}

void KyPlayerProfile::InitGroupInfo() {
    for (const Key& key : kKeys) propGroup_[key.prop] = key.group;
}

// A group that cannot be read starts empty. Before the store is next written, a copy of it is kept.
void KyPlayerProfile::GetGroup(std::string_view group) {
    // The empty object is put in place first, so each early return below leaves a group that can
    // be read and written. `values` refers into data_, and assigning to it replaces the group
    // there.
    Json& values = (*data_)[group] = Json::object();
    const std::optional<std::string> text = dataStream_->Get(group, "");
    // Empty text is the default asked for above: nothing is saved yet, so there is no original to
    // keep. A missing text is different: it becomes JSON null below and takes the path of a group
    // that cannot be read.
    if (text && text->empty()) return;
    std::vector<std::string> tooDeep;
    Json stored = text ? ParseGroup(*text, tooDeep) : Json();
    if (!stored.is_object()) {
        return dataStream_->KeepOriginal(
            fmt::format("[Profile] The saved {} cannot be read, and starts afresh.", group));
    }
    // The readable members are kept even when others were too deep; the original is then kept as
    // well, because the next write will lack those.
    values = std::move(stored);
    if (!tooDeep.empty()) {
        dataStream_->KeepOriginal(fmt::format("[Profile] The saved {} nests too deep under \"{}\", which is left out.",
                                              group, fmt::join(tooDeep, "\", \"")));
    }
}

void KyPlayerProfile::SetGroup(std::string_view group) {
    // Written on one line. A text that is not valid UTF-8 would make dump throw, so its bad bytes
    // are replaced instead.
    dataStream_->Set(group, (*data_)[group].dump(-1, ' ', false, Json::error_handler_t::replace));
}

Routine KyPlayerProfile::OnSaveInterval() {
    // The interval is read anew each turn, so a change counts from the next wait. Setting it to 0
    // ends the routine after one last save.
    while (dataStream_->saveInterval > 0) {
        co_await Seconds(dataStream_->saveInterval);
        // Comes before the flush, so that values set during this call go out with the same save.
        saving();
        dataStream_->Flush();
    }
}

// The pointer leads into data_ and is good only until the group is changed or loaded again. Null
// means an unknown property or one not stored.
const Json* KyPlayerProfile::FindStored(std::string_view prop) const {
    const auto group = propGroup_.find(prop);
    if (group == propGroup_.end()) return nullptr;
    const Json& values = data_->at(group->second);
    const auto stored = values.find(prop);
    return stored == values.end() ? nullptr : &*stored;
}

std::int64_t KyPlayerProfile::GetWhole(std::string_view prop) const {
    // The row is used without a check, so `prop` has to be one from kKeys.
    const Key& key = *FindKey(&Key::prop, prop);
    const Json* stored = FindStored(prop);
    if (!stored) return key.defaultValue;
    // A flag saved as the number 1 is not accepted for Form::Bool and gives the default.
    if (key.form == Form::Bool) return stored->is_boolean() ? stored->get<bool>() : key.defaultValue;
    if (!stored->is_number_integer()) return key.defaultValue;
    // The mask comes off before the limit is applied, since the stored bits say nothing about the
    // size of the real number.
    const std::int64_t value = key.Mask(stored->get<std::int64_t>());
    return key.rules & kNeverNegative ? std::max<std::int64_t>(value, 0) : value;
}

int KyPlayerProfile::GetInt(std::string_view prop) const {
    using Limits = std::numeric_limits<int>;
    // A stored 3,000,000,000 reads as 2,147,483,647 instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(GetWhole(prop), Limits::min(), Limits::max()));
}

void KyPlayerProfile::SetWhole(std::string_view prop, std::int64_t value) {
    const Key& key = *FindKey(&Key::prop, prop);
    // Passed on as a bool so that the JSON holds true or false, the only kind GetWhole accepts for
    // this form.
    if (key.form == Form::Bool) return SetProperty(prop, value != 0);
    // Limited before masking, so that what is saved unmasks to the limited number. Setting gold to
    // -5 stores 0 masked, which is kMask itself.
    if (key.rules & kNeverNegative) value = std::max<std::int64_t>(value, 0);
    SetProperty(prop, key.Mask(value));
}

float KyPlayerProfile::GetFloat(std::string_view prop) const {
    const Json* stored = FindStored(prop);
    if (!stored || !stored->is_number()) return 0;
    // Goes by way of the number's text, which takes whole numbers and fractions alike and avoids
    // casting a double beyond float's range, which is undefined. Text that ParseNumber refuses
    // gives 0.
    return ParseNumber<float>(stored->dump()).value_or(0);
}

std::string KyPlayerProfile::GetText(std::string_view prop) const {
    const Json* stored = FindStored(prop);
    return stored && stored->is_string() ? stored->get<std::string>() : std::string();
}

}  // namespace sb
