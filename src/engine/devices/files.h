#pragma once

#include <cstddef>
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
    // The file's first bytes, or all of it when it is shorter.
    virtual std::optional<std::string> ReadStart(std::string_view path, std::size_t bytes) {
        std::optional<std::string> content = Read(path);
        if (content && content->size() > bytes) content->resize(bytes);
        return content;
    }
};

}  // namespace sb
