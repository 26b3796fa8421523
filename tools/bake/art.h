#pragma once

#include <vector>

#include "bake/cache.h"

namespace sb::bake {

// Bakes SVG `sources`, which lie in the folders of `artRoot`, into atlases, textures and sprites.json.
Files BakeArt(const fs::path& artRoot, const std::vector<fs::path>& sources, const Cache& cache);

}  // namespace sb::bake
