#include "platform/storage/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>

namespace sb {
namespace {

enum class Refusal { NotRegular = 1 };

class RefusalCategoryType final : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int /*condition*/) const override { return "Not a regular file"; }
};

const std::error_category& RefusalCategory() {
    static const RefusalCategoryType category;
    return category;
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

    // Synced unless it is only a trial, which is removed at once.
    std::error_code Fill(std::string_view content, bool synced = true) {
        const FileDescriptor file(mkostemp(name_.data(), O_CLOEXEC));
        if (!file.IsOpen()) return LastError();
        made_ = true;
        while (!content.empty()) {
            const ssize_t written = write(file.Get(), content.data(), content.size());
            if (written < 0 && errno != EINTR) return LastError();
            if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
        }
        return !synced || fsync(file.Get()) == 0 ? std::error_code() : LastError();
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

std::error_code LastError() {
    return {errno, std::generic_category()};
}

FileDescriptor::~FileDescriptor() {
    if (IsOpen()) close(descriptor_);
}

bool PathExists(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::error_code& error) {
    // One byte past the limit tells a file too large from one that fills it.
    maxBytes = std::min(maxBytes, std::string().max_size() - 1);
    error = {};
    const auto refuses = [&](const struct stat& status) {
        if (!S_ISREG(status.st_mode)) {
            error = {static_cast<int>(Refusal::NotRegular), RefusalCategory()};
        } else if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) {
            error = std::make_error_code(std::errc::file_too_large);
        }
        return static_cast<bool>(error);
    };
    // Looked at before it is opened, since opening a device may do something already; and again once open, as the
    // name may have been given to something else in between.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) error = LastError();
    if (error || refuses(status)) return std::nullopt;
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0) error = LastError();
    if (error || refuses(status)) return std::nullopt;

    // Read into place, with room for one byte more than the file is said to hold: its end, or that it has grown.
    std::string content(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    while (true) {
        if (filled == content.size()) {
            if (filled > maxBytes) {
                error = std::make_error_code(std::errc::file_too_large);
                return std::nullopt;
            }
            content.resize(std::min(content.size() * 2, maxBytes + 1));
        }
        const ssize_t count = read(file.Get(), content.data() + filled, content.size() - filled);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) {
            error = LastError();
            return std::nullopt;
        }
        if (count > 0) filled += static_cast<std::size_t>(count);
    }
    content.resize(filled);
    return content;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    std::error_code ignored;
    return ReadWholeFile(path, maxBytes, ignored);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    return ReadWholeFile(path, std::numeric_limits<std::size_t>::max());
}

bool IsNotRegularFile(std::error_code error) {
    return error == std::error_code(static_cast<int>(Refusal::NotRegular), RefusalCategory());
}

std::error_code CheckRegularFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return LastError();
    return S_ISREG(status.st_mode) ? std::error_code()
                                   : std::error_code(static_cast<int>(Refusal::NotRegular), RefusalCategory());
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
    std::error_code error = NewFile(path).Fill({}, /*synced=*/false);
    if (error == std::errc::no_such_file_or_directory) {
        std::filesystem::create_directories(FolderOf(path), error);
        if (!error) error = NewFile(path).Fill({}, /*synced=*/false);
    }
    return error;
}

}  // namespace sb
