/*
 * Lays the values of a JSON settings file over the settings the caller already holds, so a key
 * that is absent leaves its setting as it was. The file is read and parsed whole before anything
 * changes. Then its members go one by one, each as an Entry, to Apply, which finds the setting by
 * its key and has the Entry check and convert the value. A value of the wrong kind stops the run
 * with StartupError, and the members applied before it stay applied.
 */
#include "platform/storage/settings_file.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/startup_error.h"
#include "platform/storage/disk.h"

namespace sb {
namespace {

using Json = nlohmann::json;

// Far more than every setting takes; a larger file is not a settings file.
constexpr std::size_t kMostBytes = 64 << 10;

// Settings that are plain texts need only a row here, since Apply writes them through the member
// pointer.
constexpr std::pair<std::string_view, std::string Settings::*> kTexts[] = {
    {"gameServerHost", &Settings::gameServerHost},
    {"countryLookupUrl", &Settings::countryLookupUrl},
    {"caFile", &Settings::caFile},
    {"appIdentifier", &Settings::appIdentifier},
    {"adsAppId", &Settings::adsAppId},
    {"deviceId", &Settings::deviceId},
};

// One member of a settings file.
struct Entry {
    // The references point at the caller's path and into the parsed JSON, so an Entry is good only
    // for the call it is made for.
    const std::string& file;
    const std::string& key;
    const Json& value;

    [[noreturn]] void Reject(std::string_view wanted) const {
        throw StartupError(fmt::format("{}: \"{}\" must be {}.", file, key, wanted));
    }

    std::string Text() const {
        if (!value.is_string()) Reject("a text in double quotes");
        return value.get<std::string>();
    }

    // Whole numbers and fractions both pass, and so does 0; -1 or "30" in quotes is rejected.
    double Seconds() const {
        if (!value.is_number() || value.get<double>() < 0) Reject("a number of seconds, 0 or more");
        return value.get<double>();
    }

    template <class Enum>
    Enum Either(const char* firstName, Enum first, const char* secondName, Enum second) const {
        // A value that is not a text equals neither name, so it falls through to Reject without a
        // type check of its own.
        if (value == firstName) return first;
        if (value == secondName) return second;
        Reject(fmt::format("\"{}\" or \"{}\"", firstName, secondName));
    }
};

void Apply(const Entry& entry, Settings& settings) {
    for (const auto& [key, member] : kTexts) {
        if (key != entry.key) continue;
        settings.*member = entry.Text();
        return;
    }
    if (entry.key == "store") {
        settings.store = entry.Either("sandbox", Settings::Store::Sandbox, "none", Settings::Store::None);
    } else if (entry.key == "ads") {
        settings.ads = entry.Either("house", Settings::Ads::House, "none", Settings::Ads::None);
    } else if (entry.key == "adsVideoInterval") {
        settings.adsVideoInterval = entry.Seconds();
    } else if (entry.key == "lanDiscovery") {
        using Discovery = Settings::LanDiscovery;
        settings.lanDiscovery = entry.Either("broadcast", Discovery::Broadcast, "loopback", Discovery::Loopback);
    } else {
        Log::Warning("{}: there is no setting \"{}\"", entry.file, entry.key);
    }
}

Json ReadObject(const std::string& path) {
    std::error_code readError;
    const std::optional<std::string> text = ReadWholeFile(path, kMostBytes, readError);
    if (!text) throw StartupError(fmt::format("{} cannot be read: {}.", path, readError.message()));
    try {
        Json json = Json::parse(*text);
        if (json.is_object()) return json;
    } catch (const Json::exception& error) {
        // The library's message starts with an id in brackets, as in
        // "[json.exception.parse_error.101] parse error at ...". What follows the first ']' is
        // kept with its leading space, hence no space after the colon in the format. Without a
        // bracket, npos + 1 wraps to 0 and the whole message stays.
        const std::string_view reason = error.what();
        throw StartupError(fmt::format("{} is not valid JSON:{}", path, reason.substr(reason.find(']') + 1)));
    }
    // Reached by valid JSON of another kind, such as a list or a bare number.
    throw StartupError(fmt::format("{} must hold one JSON object.", path));
}

}  // namespace

void ApplySettingsFile(const std::string& path, Settings& settings) {
    if (!PathExists(path)) return;
    const Json json = ReadObject(path);
    for (const auto& [key, value] : json.items()) Apply({path, key, value}, settings);
}

}  // namespace sb
