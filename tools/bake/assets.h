#pragma once

#include "bake/cache.h"

namespace sb::bake {

// All that the game reads at run time, made from the sources under `root` and the system's fonts.
Files BakeAssets(const fs::path& root, const Cache& cache);

}  // namespace sb::bake
