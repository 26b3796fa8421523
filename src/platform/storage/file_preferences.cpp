#include "platform/storage/file_preferences.h"

#include <fmt/ranges.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "platform/storage/disk.h"

namespace sb {
namespace {

using Json = nlohmann::json;

// A thousand times what a long-played profile takes. A larger file is not one the game wrote, and is not read.
constexpr std::size_t kMostBytes = 1 << 20;

bool IsInt(const Json& value) {
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
}

// The texts and the whole numbers that fit an int. The keys of other values are added to `odd`.
std::optional<Preferences::Values> ReadValues(const std::string& text, std::vector<std::string>& odd) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Preferences::Values values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (IsInt(value)) {
            values.emplace(key, value.get<int>());
        } else {
            odd.push_back(key);
        }
    }
    return values;
}

std::string ToText(const Preferences::Values& values) {
    Json json = Json::object();
    for (const auto& entry : values) std::visit([&](const auto& value) { json[entry.first] = value; }, entry.second);
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

// A free name beside the file, with the local date and time: prefs-2027-01-05-115930.json, or else
// prefs-2027-01-05-115930-2.json and on.
std::string DatedNameBeside(const std::string& path) {
    const std::filesystem::path file(path);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%d-%H%M%S", &local);
    const std::string stem = fmt::format("{}-{}", (file.parent_path() / file.stem()).string(), date.data());
    const std::string extension = file.extension().string();
    std::string name = stem + extension;
    for (int number = 2; PathExists(name); ++number) name = fmt::format("{}-{}{}", stem, number, extension);
    return name;
}

}  // namespace

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) {
    RemoveUnfinishedWrites(path_);
    // Told to the player, and logged by the first write that fails.
    writeError_ = TryWritingBeside(path_);
    if (!PathExists(path_)) return;
    std::error_code error;
    original_ = ReadWholeFile(path_, kMostBytes, error);
    if (!original_) {
        // What was not read is not copied either, but moved out of the way before the first save.
        KeepOriginal(fmt::format("{} cannot be read ({}), and the game starts afresh.", path_, error.message()));
        return;
    }
    std::vector<std::string> odd;
    std::optional<Values> values = ReadValues(*original_, odd);
    if (!values) {
        KeepOriginal(fmt::format("{} cannot be read, and the game starts afresh.", path_));
        return;
    }
    values_ = std::move(*values);
    if (!odd.empty()) {
        KeepOriginal(
            fmt::format("{} holds values that are neither texts nor whole numbers, under \"{}\". They are left "
                        "out, and the rest is kept.",
                        path_, fmt::join(odd, "\", \"")));
    }
}

bool FilePreferences::Write(const Values& values) {
    writeError_ = WriteFileAtomically(path_, ToText(values));
    return Report("save", writeError_);
}

std::optional<std::string> FilePreferences::UnwritableFolder() const {
    if (!writeError_) return std::nullopt;
    return std::filesystem::path(path_).parent_path().string();
}

// A copy when the file could be read; otherwise whatever stands at its name is moved out of the way.
std::optional<std::string> FilePreferences::CopyOriginal() {
    if (keptAs_) return keptAs_;
    const std::string copy = DatedNameBeside(path_);
    std::error_code error;
    if (original_) {
        error = WriteFileAtomically(copy, *original_);
    } else if (std::rename(path_.c_str(), copy.c_str()) != 0 && errno != ENOENT) {
        error = LastError();
    }
    if (!Report("keep a copy of", error)) return std::nullopt;
    original_.reset();
    return keptAs_ = copy;
}

bool FilePreferences::Report(std::string_view doing, std::error_code error) {
    if (error && error != lastError_) Log::Warning("Cannot {} {}: {}", doing, path_, error.message());
    lastError_ = error;
    return !error;
}

}  // namespace sb
