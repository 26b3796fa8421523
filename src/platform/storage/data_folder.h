#pragma once

#include <sys/types.h>
#include <string>
#include <string_view>

#include "platform/storage/disk.h"

namespace sb {

// The folder `seabrawl` under a data home, where all that the game writes is kept. It is held against other copies of
// the game while this lives: by a lock of the kernel's on `lock`, or, where that cannot be had, by the file
// `lock.pid` made for this process alone, which names it. One that cannot be made or written is no obstacle: the game
// then plays without saving.
class DataFolder {
public:
    // Throws StartupError when another copy holds the folder.
    explicit DataFolder(const std::string& dataHome);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // $XDG_DATA_HOME, else ~/.local/share.
    static std::string UsersDataHome();

    std::string File(std::string_view name) const { return path_ + '/' + std::string(name); }

private:
    // Throws StartupError when another copy holds the folder.
    void TakeLock();
    // Takes `lock.pid`, or over it from a copy that is gone. Throws StartupError while that copy runs. The reason is
    // why the kernel's lock could not be had.
    void HoldLockFile(std::string_view reason);
    // Throws StartupError when `lock.pid` names a copy that still runs.
    void RefuseRunningOwner(std::string_view file) const;

    std::string path_;
    FileDescriptor lock_;
    // Where `lock.pid` is this process's, the file as it was made, to be removed with this.
    ino_t lockFile_ = 0;
};

}  // namespace sb
