#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace sb {

// errno, as an error code.
std::error_code LastError();

// True for anything of that name, even what cannot be read.
bool PathExists(const std::string& path);

// The bytes of a regular file of at most `maxBytes`. Anything else is refused without waiting on it or reading it to
// its end: a pipe, a device, a folder, or a file larger than that. `error` then tells why: it is
// std::errc::file_too_large for a file too large, and IsNotRegularFile for what is not a file at all.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::error_code& error);
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes);
// A regular file of any size.
std::optional<std::string> ReadWholeFile(const std::string& path);
bool IsNotRegularFile(std::error_code error);
// Nothing for a regular file; else why it is not one to read: that it is missing, say, or IsNotRegularFile.
std::error_code CheckRegularFile(const std::string& path);

// Writes a new file of a name of its own beside the target, syncs it and renames it over the target: whenever the
// process or the machine stops, the target is the old file or the new one, whole.
std::error_code WriteFileAtomically(const std::string& path, std::string_view content);
// Removes what writes of that file left when they were cut short.
void RemoveUnfinishedWrites(const std::string& path);
// Whether a file can be written beside that one: makes one as WriteFileAtomically would, and removes it.
std::error_code TryWritingBeside(const std::string& path);

// An open file descriptor, closed with its owner.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    int Get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace sb
