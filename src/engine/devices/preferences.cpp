/*
 * Keeps typed values in memory and hands the whole map to the subclass's Write when saved. Setting
 * a value marks the store changed, and only a successful write clears that mark. If a reason to
 * keep the original is waiting, the copy must succeed before anything is written.
 */
#include "engine/devices/preferences.h"

#include "engine/core/log.h"

namespace sb {
namespace {

template <class T>
const T* Find(const Preferences::Values& values, std::string_view key) {
    const auto found = values.find(key);
    // get_if gives null for a value of the other type, so that reads just like a missing key.
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(values_, key);
    return value ? *value : std::string(fallback);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const auto* value = Find<int>(values_, key);
    return value ? *value : fallback;
}

void Preferences::SetString(std::string_view key, std::string value) {
    Set(key, std::move(value));
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void Preferences::Set(std::string_view key, Values::mapped_type value) {
    // Setting an equal value still counts as a change.
    values_.insert_or_assign(std::string(key), std::move(value));
    changed_ = true;
    ++revision_;
}

bool Preferences::Save() {
    if (!changed_) return true;
    // Moved on before the outcome is known, so a failed attempt counts too.
    ++revision_;
    if (!reasonsToKeepTheOriginal_.empty()) {
        const std::optional<std::string> copy = CopyOriginal();
        // The reasons and the changed mark both stay, so the next save tries the copy again.
        if (!copy) return false;
        for (const std::string& why : reasonsToKeepTheOriginal_) {
            Log::Warning("{} The saved game as it was is kept as {}", why, *copy);
        }
        // Cleared before the write, so that a retry after a failed write does not make a second
        // copy.
        reasonsToKeepTheOriginal_.clear();
    }
    changed_ = !Write(values_);
    return !changed_;
}

void Preferences::KeepOriginal(std::string why) {
    reasonsToKeepTheOriginal_.push_back(std::move(why));
}

}  // namespace sb
