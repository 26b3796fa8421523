#pragma once

#include <string>
#include <string_view>

#include "platform/storage/disk.h"

namespace sb {

// The folder `seabrawl` under a data home, where all that the game writes is kept. It is held against other copies of
// the game while this lives. One that cannot be made or written is no obstacle: the game then plays without saving.
class DataFolder {
public:
    // Throws StartupError when another copy holds the folder.
    explicit DataFolder(const std::string& dataHome);

    // $XDG_DATA_HOME, else ~/.local/share.
    static std::string UsersDataHome();

    std::string File(std::string_view name) const { return path_ + '/' + std::string(name); }

private:
    std::string path_;
    FileDescriptor lock_;
};

}  // namespace sb
