#pragma once

#include <vector>

#include "bake/cache.h"

namespace sb::bake {

// Bakes each .sound of `sources` into a WAV and each .music into an Ogg file, with the voices of every .voices file.
Files BakeAudio(const std::vector<fs::path>& sources, const Cache& cache);

}  // namespace sb::bake
