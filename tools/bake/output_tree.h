#pragma once

#include "bake/cache.h"

namespace sb::bake {

// Makes `root` hold `files`: writes those that differ, and removes those that an earlier call wrote and
// that are no longer wanted. Files of other origin are left alone. Returns how many files changed.
int UpdateOutputTree(const fs::path& root, const Files& files);

}  // namespace sb::bake
