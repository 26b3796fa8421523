/*
 * Gathers the shipped files into one map from output name to content. BakeAssets lists the
 * sources, divides them by path into drawings, audio sources and plain files, and copies the plain
 * ones under their relative path. Drawings and audio go to their own bakers, and the fonts come
 * from installed packages. All baked results pass through one check that refuses a name already in
 * the map.
 */
#include "bake/assets.h"

#include <algorithm>
#include <array>

#include "bake/art.h"
#include "bake/audio/audio.h"
#include "bake/error.h"

namespace sb::bake {
namespace {

// A file that ships with the game but comes from a Debian package.
struct PackagedFile {
    const char* output;
    const char* package;
    const char* source;
};

// Keep the count equal to the number of rows: a larger one would still compile and leave rows of
// null pointers, which CollectFonts would use as strings.
constexpr std::array<PackagedFile, 6> kFontFiles = {{
    {"fonts/Lato-Black.ttf", "fonts-lato", "/usr/share/fonts/truetype/lato/Lato-Black.ttf"},
    {"fonts/Lato-Bold.ttf", "fonts-lato", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"},
    {"fonts/Lato-LICENSE.txt", "fonts-lato", "/usr/share/doc/fonts-lato/copyright"},
    {"fonts/wqy-microhei.ttc", "fonts-wqy-microhei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    {"fonts/wqy-microhei-LICENSE.txt", "fonts-wqy-microhei", "/usr/share/doc/fonts-wqy-microhei/copyright"},
    {"fonts/Apache-2.0.txt", "base-files", "/usr/share/common-licenses/Apache-2.0"},
}};

Files CollectFonts() {
    Files files;
    for (const PackagedFile& file : kFontFiles) {
        files[file.output] = Within(fmt::format("package {}", file.package), [&] { return ReadFile(file.source); });
    }
    return files;
}

// Sorted, so that a bake does not depend on the order of the file system.
std::vector<fs::path> ListSources(const fs::path& root) {
    if (!fs::is_directory(root)) throw BakeError("{} is not a folder", root.string());
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        // Looks at the file's own name alone, so a file inside a hidden folder is still listed.
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) sources.push_back(entry);
    }
    std::ranges::sort(sources);
    return sources;
}

}  // namespace

Files BakeAssets(const fs::path& root, const Cache& cache) {
    Files files;
    std::vector<fs::path> drawings, recipes;
    for (const fs::path& source : ListSources(root)) {
        const std::string name = source.lexically_relative(root).generic_string();
        if (name.starts_with("art/") && name.ends_with(".svg")) {
            drawings.push_back(source);
        } else if (name.starts_with("sounds/")) {
            recipes.push_back(source);
        } else {
            files[name] = ReadFile(source);
        }
    }

    // A merge moves just the entries whose name is new, so whatever stays in `baked` is a clash. A
    // plain file audio/hit.wav and a recipe sounds/hit.sound both give audio/hit.wav, for
    // instance, and stop the bake.
    const auto add = [&](Files baked) {
        files.merge(baked);
        if (!baked.empty()) {
            throw BakeError("{}: a baked file has the same name", (root / baked.begin()->first).string());
        }
    };
    add(BakeArt(root / "art", drawings, cache));
    add(BakeAudio(recipes, cache));
    add(CollectFonts());
    return files;
}

}  // namespace sb::bake
