#include "platform/storage/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/log.h"
#include "platform/startup_error.h"
#include "platform/storage/disk.h"

namespace sb {
namespace {

constexpr std::string_view kLock = "lock";
constexpr std::string_view kLockFile = "lock.pid";
// A lock file is written just after it is made: one that is found empty may be that young.
constexpr auto kWriteGrace = std::chrono::milliseconds(100);
constexpr int kAttempts = 3;

std::string MakeFolder(std::string path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) Log::Warning("Cannot make the folder {}: {}", path, error.message());
    return path;
}

// What /proc/ID/stat tells of a process: its state, and its 22nd field, when it started, in clock ticks since the
// machine started. The second field, the program's name in brackets, may hold blanks and brackets.
struct ProcessStatus {
    char state = '?';
    unsigned long long start = 0;

    static std::optional<ProcessStatus> Of(pid_t process) {
        const std::optional<std::string> text = ReadWholeFile(fmt::format("/proc/{}/stat", process), 4096);
        if (!text) return std::nullopt;
        const std::string_view stat = *text;
        std::size_t at = stat.rfind(')');
        if (at == std::string_view::npos || at + 2 >= stat.size()) return std::nullopt;
        ProcessStatus status{.state = stat[at + 2]};
        for (int field = 2; field < 22 && at != std::string_view::npos; ++field) at = stat.find(' ', at + 1);
        if (at == std::string_view::npos) return std::nullopt;
        const auto [end, error] = std::from_chars(stat.data() + at + 1, stat.data() + stat.size(), status.start);
        return error == std::errc() ? std::optional(status) : std::nullopt;
    }
};

// A process: its id, and when it started (0 where that cannot be told), which tells it from a later process that was
// given the same id.
struct Process {
    pid_t id = 0;
    unsigned long long start = 0;

    static Process This() {
        const std::optional<ProcessStatus> status = ProcessStatus::Of(getpid());
        return {getpid(), status ? status->start : 0};
    }

    // From the text of a lock file: "ID START".
    static std::optional<Process> Parse(std::string_view text) {
        Process process;
        const char* end = text.data() + text.size();
        const auto [afterId, idError] = std::from_chars(text.data(), end, process.id);
        if (idError != std::errc() || process.id <= 0 || afterId == end || *afterId != ' ') return std::nullopt;
        const auto [afterStart, startError] = std::from_chars(afterId + 1, end, process.start);
        if (startError != std::errc() || afterStart == end || *afterStart != '\n') return std::nullopt;
        return process;
    }

    std::string Text() const { return fmt::format("{} {}\n", id, start); }

    bool IsRunning() const {
        if (kill(id, 0) != 0 && errno == ESRCH) return false;
        const std::optional<ProcessStatus> status = ProcessStatus::Of(id);
        // One that has ended and not yet been waited for still has its id.
        return !status || (status->state != 'Z' && status->state != 'X' && (start == 0 || status->start == start));
    }

    bool operator==(const Process&) const = default;
};

// The process that a lock file names, with the file's identity; no process where the file names none.
struct Owner {
    std::optional<Process> process;
    ino_t file = 0;
};

// Nothing where there is no such file, or it is not a regular file of the game's.
std::optional<Owner> ReadOwner(const std::string& path) {
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat status {};
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    std::string text(64, '\0');
    const ssize_t count = read(file.Get(), text.data(), text.size());
    text.resize(static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
    return Owner{Process::Parse(text), status.st_ino};
}

ino_t IdentityOf(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

[[noreturn]] void RefuseAsRunning(const std::string& folder) {
    throw StartupError(
        fmt::format("Sea Brawl is already running with the saved game in {}. Close it, or give this copy another "
                    "XDG_DATA_HOME.",
                    folder));
}

}  // namespace

DataFolder::DataFolder(const std::string& dataHome)
    : path_(MakeFolder(dataHome + "/seabrawl")),
      lock_(open(File(kLock).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, S_IRUSR | S_IWUSR)) {
    TakeLock();
}

void DataFolder::TakeLock() {
    // The kernel lets go of its lock however the process ends, so a crash leaves nothing to clear up.
    struct stat status {};
    if (!lock_.IsOpen() || fstat(lock_.Get(), &status) != 0) return HoldLockFile(LastError().message());
    if (!S_ISREG(status.st_mode)) return HoldLockFile("it is not a regular file");
    if (flock(lock_.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) RefuseAsRunning(path_);
        return HoldLockFile(LastError().message());
    }
    // A copy that started while this lock could not be had holds the other.
    RefuseRunningOwner(File(kLockFile));
}

DataFolder::~DataFolder() {
    if (lockFile_ == 0) return;
    const std::string file = File(kLockFile);
    const std::optional<Owner> owner = ReadOwner(file);
    if (owner && owner->file == lockFile_ && owner->process == Process::This()) unlink(file.c_str());
}

void DataFolder::RefuseRunningOwner(std::string_view file) const {
    const std::optional<Owner> owner = ReadOwner(std::string(file));
    if (owner && owner->process && owner->process->IsRunning()) RefuseAsRunning(path_);
}

void DataFolder::HoldLockFile(std::string_view reason) {
    const std::string lock = File(kLock);
    const std::string file = File(kLockFile);
    const Process self = Process::This();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const FileDescriptor made(open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (made.IsOpen()) {
            const std::string text = self.Text();
            struct stat status {};
            if (write(made.Get(), text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                fstat(made.Get(), &status) == 0) {
                lockFile_ = status.st_ino;
                Log::Warning("{} cannot be locked ({}). This copy of the game holds {} instead, which names it.", lock,
                             reason, file);
                return;
            }
            unlink(file.c_str());
            break;
        }
        if (errno != EEXIST) break;

        std::optional<Owner> owner = ReadOwner(file);
        if (owner && !owner->process) {
            // Made this moment, and not written yet; or left half made.
            std::this_thread::sleep_for(kWriteGrace);
            owner = ReadOwner(file);
        }
        // Gone already, as its copy ended: made again at the next attempt.
        if (!owner && !PathExists(file)) continue;
        if (!owner) break;
        if (owner->process && owner->process->IsRunning()) RefuseAsRunning(path_);

        // The copy that held it is gone. Whatever name the file is moved to, another copy that finds it gone at the
        // same moment moves it no longer; but a file that another made in between is put back.
        const std::string aside = fmt::format("{}.gone-{}", file, self.id);
        if (std::rename(file.c_str(), aside.c_str()) != 0) continue;
        if (IdentityOf(aside) != owner->file) link(aside.c_str(), file.c_str());
        unlink(aside.c_str());
    }
    Log::Warning(
        "{} cannot be locked ({}), nor can {} be made: another copy of the game could play on this saved game.", lock,
        reason, file);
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
