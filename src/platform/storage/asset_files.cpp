#include "platform/storage/asset_files.h"

#include <fmt/core.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "platform/startup_error.h"
#include "platform/storage/disk.h"

namespace sb {
namespace {

// Ten times the largest asset the game has; anything larger is not one of its assets.
constexpr std::size_t kMostBytes = 64 << 20;

// What is missing the caller reports; what is there but refused is told here, with why.
void TellRefusal(const std::string& file, std::error_code error) {
    if (error && error != std::errc::no_such_file_or_directory)
        Log::Warning("{} is not read: {}", file, error.message());
}

// A stream would wait for good on a pipe in an asset's place, and read a folder as nothing.
bool CanStream(const std::string& file) {
    const std::error_code error = CheckRegularFile(file);
    TellRefusal(file, error);
    return !error;
}

}  // namespace

std::string AssetFiles::FindRoot() {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path();
    const std::string beside = folder / "assets";
    const std::string installed = folder.parent_path() / "share" / "seabrawl";
    for (const std::string& root : {beside, installed}) {
        if (PathExists(root + "/sprites.json")) return root;
    }
    throw StartupError(fmt::format("The game's assets are neither in {} nor in {}.", beside, installed));
}

std::string AssetFiles::Locate(std::string_view path) const {
    const bool climbs = fmt::format("/{}/", path).find("/../") != std::string::npos;
    return climbs ? std::string() : fmt::format("{}/{}", root_, path);
}

bool AssetFiles::Exists(std::string_view path) {
    return PathExists(Locate(path));
}

std::optional<std::string> AssetFiles::Read(std::string_view path) {
    const std::string file = Locate(path);
    std::error_code error;
    std::optional<std::string> content = ReadWholeFile(file, kMostBytes, error);
    TellRefusal(file, error);
    return content;
}

std::optional<std::string> AssetFiles::ReadStart(std::string_view path, std::size_t bytes) {
    const std::string file = Locate(path);
    if (!CanStream(file)) return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::string start(bytes, '\0');
    stream.read(start.data(), static_cast<std::streamsize>(bytes));
    start.resize(static_cast<std::size_t>(stream.gcount()));
    return start;
}

std::unique_ptr<std::istream> AssetFiles::Open(std::string_view path) {
    const std::string file = Locate(path);
    if (!CanStream(file)) return nullptr;
    auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
    if (!*stream) return nullptr;
    return stream;
}

}  // namespace sb
