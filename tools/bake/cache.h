#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "bake/system.h"

namespace sb::bake {

// The contents of files, by name.
using Files = std::map<std::string, std::string>;

// Results of earlier bakes, kept under a hash of everything that they were made from.
// An entry appears whole and never changes, so any number of threads and builds may share the folder.
class Cache {
public:
    explicit Cache(fs::path where) : folder(std::move(where)) {}

    // What `make` returned for these same `inputs`, now or in an earlier run.
    std::string Get(std::string_view inputs, const std::function<std::string()>& make) const;
    Files GetFiles(std::string_view inputs, const std::function<Files()>& make) const;

    // Forgets the entries that no bake has used for two weeks.
    void Prune() const;

private:
    fs::path folder;
};

}  // namespace sb::bake
