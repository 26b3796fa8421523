#pragma once

#include <array>
#include <string>
#include <vector>

#include "bake/cache.h"
#include "bake/image.h"

namespace sb::bake {

// A named run of a drawing's frames.
struct Clip {
    std::string name;
    int first = 0;
    int count = 1;
    double fps = 0;
    bool loop = false;

    // The phase, from 0 to 1, of the clip's frame `index`. A loop stops short of 1, which is 0 again.
    double Phase(int index) const;
};

// One SVG source: what its root says about it, and a still SVG document for each of its frames.
struct Drawing {
    static Drawing Load(const fs::path& file);
    static Drawing Parse(const fs::path& file, std::string_view svg);

    // Draws a frame with `scale` pixels for each layout pixel.
    Image Render(size_t frame, double scale, const Cache& cache) const;

    fs::path path;
    std::string name;
    int width = 0;
    int height = 0;
    std::array<double, 2> pivot{};
    std::array<double, 4> border{};
    bool repeat = false;
    std::vector<Clip> clips;
    std::vector<std::string> frames;
};

// A length in layout pixels as whole pixels at `scale`.
int Scaled(int length, double scale);

}  // namespace sb::bake
