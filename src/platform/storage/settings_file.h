#pragma once

#include <string>

#include "engine/devices/settings.h"

namespace sb {

// Overrides the settings, key by key, from a JSON file if there is one. Throws StartupError, naming the file and the
// key, for one that cannot be read or holds a value of the wrong kind. An unknown key is logged and passed over.
void ApplySettingsFile(const std::string& path, Settings& settings);

}  // namespace sb
