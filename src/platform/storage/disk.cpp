#include "platform/storage/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace sb {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

constexpr std::string_view kUnfinished = ".tmp-";

// A new file under a name that nothing else has, made beside the target and filled. Whatever was left or planted at
// another name, a link or a folder, is neither followed nor in the way.
class NewFile {
public:
    explicit NewFile(const std::string& target) : name_(target + std::string(kUnfinished) + "XXXXXX") {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile() {
        if (made_ && !kept_) unlink(name_.c_str());
    }

    std::error_code Fill(std::string_view content) {
        const FileDescriptor file(mkostemp(name_.data(), O_CLOEXEC));
        if (!file.IsOpen()) return LastError();
        made_ = true;
        while (!content.empty()) {
            const ssize_t written = write(file.Get(), content.data(), content.size());
            if (written < 0 && errno != EINTR) return LastError();
            if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
        }
        return fsync(file.Get()) == 0 ? std::error_code() : LastError();
    }

    std::error_code RenameTo(const std::string& target) {
        if (std::rename(name_.c_str(), target.c_str()) != 0) return LastError();
        kept_ = true;
        return {};
    }

private:
    std::string name_;
    bool made_ = false;
    bool kept_ = false;
};

std::filesystem::path FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path();
}

// Makes a rename last through a power cut. Not every file system can, and the file is whole either way.
void SyncFolderOf(const std::string& path) {
    const FileDescriptor folder(open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.IsOpen()) fsync(folder.Get());
}

}  // namespace

FileDescriptor::~FileDescriptor() {
    if (IsOpen()) close(descriptor_);
}

bool PathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0) return std::nullopt;

    std::string content;
    content.reserve(static_cast<std::size_t>(status.st_size));
    std::array<char, 65536> chunk;
    while (const ssize_t count = read(file.Get(), chunk.data(), chunk.size())) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) content.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return content;
}

std::error_code WriteFileAtomically(const std::string& path, std::string_view content) {
    std::optional<NewFile> file(std::in_place, path);
    std::error_code error = file->Fill(content);
    // The folder could not be made at the start, or has been removed since.
    if (error == std::errc::no_such_file_or_directory) {
        std::filesystem::create_directories(FolderOf(path), error);
        file.emplace(path);
        if (!error) error = file->Fill(content);
    }
    if (!error) error = file->RenameTo(path);
    if (!error) SyncFolderOf(path);
    return error;
}

void RemoveUnfinishedWrites(const std::string& path) {
    const std::string prefix = std::filesystem::path(path).filename().string() + std::string(kUnfinished);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FolderOf(path), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unknown;
        const bool made = entry->symlink_status(unknown).type() == std::filesystem::file_type::regular;
        if (made && entry->path().filename().string().starts_with(prefix)) unlink(entry->path().c_str());
    }
}

std::error_code TryWritingBeside(const std::string& path) {
    std::error_code error = NewFile(path).Fill({});
    if (error == std::errc::no_such_file_or_directory) {
        std::filesystem::create_directories(FolderOf(path), error);
        if (!error) error = NewFile(path).Fill({});
    }
    return error;
}

}  // namespace sb
