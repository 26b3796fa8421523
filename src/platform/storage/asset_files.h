#pragma once

#include <string>

#include "engine/devices/files.h"

namespace sb {

// The baked assets in a folder on disk.
class AssetFiles final : public Files {
public:
    explicit AssetFiles(std::string root) : root_(std::move(root)) {}

    // `assets` beside the program, or `../share/seabrawl` from it when installed. Throws StartupError.
    static std::string FindRoot();

    // Where the asset lies on disk; empty for a path that would lead out of the root.
    std::string Locate(std::string_view path) const;

    bool Exists(std::string_view path) override;
    std::optional<std::string> Read(std::string_view path) override;
    std::optional<std::string> ReadStart(std::string_view path, std::size_t bytes) override;
    std::unique_ptr<std::istream> Open(std::string_view path) override;

private:
    std::string root_;
};

}  // namespace sb
