#include "platform/storage/file_preferences.h"

#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "platform/storage/disk.h"

namespace sb {
namespace {

using Json = nlohmann::json;

bool IsInt(const Json& value) {
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
}

std::optional<Preferences::Values> ReadValues(const std::string& path) {
    const Json json = Json::parse(ReadWholeFile(path).value_or(""), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Preferences::Values values;
    for (const auto& [key, value] : json.items()) {
        if (value.is_string()) {
            values.emplace(key, value.get<std::string>());
        } else if (IsInt(value)) {
            values.emplace(key, value.get<int>());
        } else {
            return std::nullopt;
        }
    }
    return values;
}

std::string ToText(const Preferences::Values& values) {
    Json json = Json::object();
    for (const auto& entry : values) std::visit([&](const auto& value) { json[entry.first] = value; }, entry.second);
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace

FilePreferences::FilePreferences(std::string path) : path_(std::move(path)) {
    if (!PathExists(path_)) return;
    if (auto values = ReadValues(path_)) {
        values_ = std::move(*values);
    } else if (const std::error_code error = SetAsideUnreadableFile()) {
        Log::Warning("{} can be neither read nor set aside: {}", path_, error.message());
    }
}

std::error_code FilePreferences::SetAsideUnreadableFile() {
    std::string aside = path_ + ".damaged";
    for (int number = 2; PathExists(aside); ++number) aside = fmt::format("{}.damaged-{}", path_, number);
    unreadableFileInTheWay_ = std::rename(path_.c_str(), aside.c_str()) != 0 && errno != ENOENT;
    if (unreadableFileInTheWay_) return {errno, std::generic_category()};
    Log::Warning("{} cannot be read. It is kept as {}, and the game starts afresh.", path_, aside);
    return {};
}

bool FilePreferences::Write(const Values& values) {
    std::error_code error;
    if (unreadableFileInTheWay_) error = SetAsideUnreadableFile();
    if (!error) error = WriteFileAtomically(path_, ToText(values));
    if (error && error != lastError_) Log::Warning("Cannot save {}: {}", path_, error.message());
    lastError_ = error;
    return !error;
}

}  // namespace sb
