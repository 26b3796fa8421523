/*
 * Bakes audio in two passes. All voice files are read first, because a recipe may use a voice from
 * any of them; then the recipes are mixed and encoded in parallel, going through the cache.
 */
#include "bake/audio/audio.h"

#include "bake/audio/mixer.h"
#include "bake/error.h"

namespace sb::bake {

Files BakeAudio(const std::vector<fs::path>& sources, const Cache& cache) {
    CheckNamesAreUnique(sources);
    Voices voices;
    std::string voicesText;
    std::vector<fs::path> recipes;
    for (const fs::path& source : sources) {
        if (source.extension() == ".voices") {
            const std::string text = ReadFile(source);
            Within(source.string(), [&] { ParseVoices(text, voices); });
            voicesText += text;
        } else if (source.extension() == ".sound" || source.extension() == ".music") {
            recipes.push_back(source);
        } else {
            throw BakeError("{}: expected a .sound, .music or .voices file", source.string());
        }
    }

    // One slot for each recipe, so that the parallel workers write to separate maps and need no
    // lock.
    std::vector<Files> pieces(recipes.size());
    ParallelFor(recipes.size(), [&](size_t i) {
        const std::string type = recipes[i].extension() == ".music" ? "ogg" : "wav";
        const std::string text = ReadFile(recipes[i]);
        const auto make = [&] { return Encode(Mix(ParseRecipe(text, voices)), type); };
        // The key joins the type, the text of all voice files and the recipe, so editing one voice
        // gives every recipe a new key.
        pieces[i][fmt::format("audio/{}.{}", recipes[i].stem().string(), type)] = Within(
            recipes[i].string(), [&] { return cache.Get(fmt::format("{}\n{}\n{}", type, voicesText, text), make); });
    });
    Files files;
    for (Files& piece : pieces) files.merge(piece);
    return files;
}

}  // namespace sb::bake
