#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>
#include <utility>

namespace sb::bake {

// A fault in a source or a failed step, worded for whoever edits the assets.
class BakeError : public std::runtime_error {
public:
    template <typename... Args>
    explicit BakeError(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

// Runs `work`, putting `place` (a file, a line, an attribute) in front of any error that it reports.
template <typename Work>
auto Within(std::string_view place, Work&& work) {
    try {
        return work();
    } catch (const BakeError& error) {
        throw BakeError("{}: {}", place, error.what());
    }
}

// The entry of `map` that a source refers to by `name`; `kind` says what it should have been.
template <typename Map>
auto& Find(Map& map, std::string_view name, std::string_view kind) {
    const auto found = map.find(typename Map::key_type(name));
    if (found == map.end()) throw BakeError("no {} is named \"{}\"", kind, name);
    return found->second;
}

}  // namespace sb::bake
