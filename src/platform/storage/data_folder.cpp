#include "platform/storage/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "platform/startup_error.h"

namespace sb {
namespace {

std::string MakeFolder(std::string path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Log::Warning("Cannot make the folder {}: {}", path, error.message());
    return path;
}

}  // namespace

DataFolder::DataFolder(const std::string& dataHome)
    : path_(MakeFolder(dataHome + "/seabrawl")),
      lock_(open(File("lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    // The kernel lets go of the lock however the process ends, so a crash leaves nothing to clear up.
    if (lock_.IsOpen() && flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        throw StartupError(
            fmt::format("Sea Brawl is already running with the saved game in {}. Close it, or give this copy another "
                        "XDG_DATA_HOME.",
                        path_));
    }
}

std::string DataFolder::UsersDataHome() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) return dataHome;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : ".";
    }
    return std::string(home) + "/.local/share";
}

}  // namespace sb
