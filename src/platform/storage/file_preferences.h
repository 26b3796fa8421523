#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "engine/devices/preferences.h"

namespace sb {

// Preferences in a file: one flat JSON object of texts and integers. What cannot be read is left out, and the file as
// it was is kept under another name before it is first overwritten.
class FilePreferences final : public Preferences {
public:
    explicit FilePreferences(std::string path);

    std::optional<std::string> UnwritableFolder() const override;

private:
    bool Write(const Values& values) override;
    std::optional<std::string> CopyOriginal() override;
    // Logs an error once for as long as it lasts. True when there is none.
    bool Report(std::string_view doing, std::error_code error);

    std::string path_;
    // The file's bytes as they were read, until they are kept; nothing when it could not be read at all.
    std::optional<std::string> original_;
    std::optional<std::string> keptAs_;
    // A save that keeps failing for one reason is logged once.
    std::error_code lastError_;
    // Why the store cannot be written, from a trial as it is opened and then from each write.
    std::error_code writeError_;
};

}  // namespace sb
