#include "platform/storage/disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace sb {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAndSync(const std::string& path, std::string_view content) {
    const FileDescriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.IsOpen()) return LastError();
    while (!content.empty()) {
        const ssize_t written = write(file.Get(), content.data(), content.size());
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) content.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(file.Get()) == 0 ? std::error_code() : LastError();
}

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
    const std::string temporary = path + ".tmp";
    std::error_code error = WriteAndSync(temporary, content);
    // The folder could not be made at the start, or has been removed since.
    if (error == std::errc::no_such_file_or_directory) {
        std::filesystem::create_directories(FolderOf(path), error);
        if (!error) error = WriteAndSync(temporary, content);
    }
    if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = LastError();
    if (error) {
        unlink(temporary.c_str());
    } else {
        SyncFolderOf(path);
    }
    return error;
}

}  // namespace sb
