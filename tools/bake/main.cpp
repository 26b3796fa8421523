/*
 * Reads the command line into Options, carries out one of two modes, and reports any exception on
 * stderr with a failing exit code. Run makes the one cache that the chosen mode works with.
 */
#include <cstdlib>
#include <span>

#include "bake/assets.h"
#include "bake/contact_sheet.h"
#include "bake/error.h"
#include "bake/output_tree.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

constexpr std::string_view kUsage = R"(usage:
  seabrawl-bake assets [--cache DIR] SOURCE_DIR OUTPUT_DIR            bake everything
  seabrawl-bake sheet [--cache DIR] [--scale S] OUT.png FILE.svg...   draw a contact sheet
The cache is $SEABRAWL_BAKE_CACHE, or else build/bake-cache, unless one is given.)";

constexpr double kMaxSheetScale = 16;

// What the command line asks for.
struct Options {
    // Points into the program's arguments, which last as long as the program.
    std::string_view mode;
    fs::path cache = "build/bake-cache";
    double scale = 1;
    std::vector<fs::path> paths;
};

Options ParseOptions(std::span<char*> arguments) {
    Options options;
    // Read before the arguments, so that --cache overrides it. An empty variable counts as unset.
    if (const char* folder = std::getenv("SEABRAWL_BAKE_CACHE"); folder && *folder) options.cache = folder;
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        // An option that comes last without its value matches neither branch below and ends in the
        // usage message.
        const bool hasValue = i + 1 < arguments.size();
        if (word == "--cache" && hasValue) {
            options.cache = arguments[++i];
        } else if (word == "--scale" && hasValue) {
            options.scale = ParseNumber(arguments[++i]);
        } else if (word.starts_with('-')) {
            throw BakeError("{}", kUsage);
        } else if (options.mode.empty()) {
            // The first plain word is the mode, and later ones are paths in the order given.
            options.mode = word;
        } else {
            options.paths.emplace_back(word);
        }
    }
    if (options.scale <= 0 || options.scale > kMaxSheetScale) {
        throw BakeError("the scale must be above 0 and at most {}", kMaxSheetScale);
    }
    return options;
}

void Run(const Options& options) {
    const Cache cache(options.cache);
    const std::vector<fs::path>& paths = options.paths;
    if (options.mode == "assets" && paths.size() == 2) {
        const int changed = UpdateOutputTree(paths[1], BakeAssets(paths[0], cache));
        // With nothing changed, the run ends without a message and without pruning the cache.
        if (changed == 0) return;
        fmt::print("Baked assets: {} changed\n", changed);
        cache.Prune();
    } else if (options.mode == "sheet" && paths.size() >= 2 && paths[0].extension() == ".png") {
        // The test for .png keeps the first drawing from being overwritten when the output name is
        // left out.
        WriteFile(paths[0], MakeContactSheet({paths.begin() + 1, paths.end()}, options.scale, cache).ToPng());
    } else {
        throw BakeError("{}", kUsage);
    }
}

}  // namespace
}  // namespace sb::bake

int main(int argc, char** argv) {
    try {
        // The span includes the program's own name at index 0, which is why parsing starts at 1.
        sb::bake::Run(sb::bake::ParseOptions({argv, argv + argc}));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "seabrawl-bake: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
