#pragma once

#include <vector>

#include "bake/cache.h"
#include "bake/image.h"

namespace sb::bake {

// Every frame of the SVG `sources`, labelled, on a sea-blue ground: for judging art by eye.
Image MakeContactSheet(const std::vector<fs::path>& sources, double scale, const Cache& cache);

}  // namespace sb::bake
