#pragma once

#include <string>
#include <system_error>

#include "engine/devices/preferences.h"

namespace sb {

// Preferences in a file: one flat JSON object of texts and integers. A file that cannot be read is set aside under
// another name, never overwritten.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(std::string path);

private:
    bool Write(const Values& values) override;
    std::error_code SetAsideUnreadableFile();

    std::string path_;
    bool unreadableFileInTheWay_ = false;
    // A save that keeps failing for one reason is logged once.
    std::error_code lastError_;
};

}  // namespace sb
