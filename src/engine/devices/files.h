#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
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
    // The file to read a piece at a time, so that a large one need not be held whole; null when there is none.
    virtual std::unique_ptr<std::istream> Open(std::string_view path) {
        std::optional<std::string> content = Read(path);
        return content ? std::make_unique<std::istringstream>(std::move(*content)) : nullptr;
    }
};

}  // namespace sb
