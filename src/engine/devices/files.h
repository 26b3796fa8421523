#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sb {

// The baked assets, read-only, by path from their root. A display reads its pictures from other threads.
class Files {
public:
    virtual ~Files() = default;

    virtual bool Exists(std::string_view path) = 0;
    virtual std::optional<std::string> Read(std::string_view path) = 0;
};

}  // namespace sb
