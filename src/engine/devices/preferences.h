#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sb {

// The key-value store that survives a restart. This base keeps the values; a subclass gives them a home, and keeps
// what it could not read.
class Preferences {
public:
    using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;

    virtual ~Preferences() = default;

    bool HasKey(std::string_view key) const { return values_.contains(key); }
    // A value of the other type reads as the fallback.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);

    // Writes the store if it has changed. After a failure it is still changed, so the next call tries again.
    bool Save();
    // Before the next write replaces the store, a copy of it as it was first read is kept beside it, and `why` is
    // logged with the copy's name. No write is made until the copy is.
    void KeepOriginal(std::string why);
    // Moves on with every value set and every write of the store.
    unsigned Revision() const { return revision_; }
    // The folder that the store cannot be written to, as found when it was opened or by the last write; nothing
    // while it can be.
    virtual std::optional<std::string> UnwritableFolder() const { return std::nullopt; }

protected:
    virtual bool Write(const Values& values) = 0;
    // Keeps the store as it was first read; the copy's name, or nothing when it cannot be made.
    virtual std::optional<std::string> CopyOriginal() = 0;

    Values values_;

private:
    void Set(std::string_view key, Values::mapped_type value);

    std::vector<std::string> reasonsToKeepTheOriginal_;
    bool changed_ = false;
    unsigned revision_ = 0;
};

}  // namespace sb
