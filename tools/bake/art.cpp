#include "bake/art.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "bake/drawing.h"
#include "bake/error.h"
#include "bake/packing.h"

namespace sb::bake {
namespace {

using Json = nlohmann::json;

constexpr std::array kScales = {1.0, 1.5};
constexpr const char* kIndexName = "sprites.json";
constexpr std::string_view kTextureFolder = "textures";

// The limits of one atlas, which is made of the drawings in the folder of its name.
struct AtlasRules {
    std::string_view name;
    int width;
    int maxHeight;
    bool trim;
};

constexpr std::array<AtlasRules, 3> kAtlases = {{
    {"creatures", 2048, 2048, true},
    {"table", 2048, 1024, true},
    {"ui", 2048, 1024, false},
}};

// One distinct frame on its way into an atlas.
struct Tile {
    const Drawing* drawing;
    size_t frame;
    std::array<Image, kScales.size()> images{};
    Rect kept{};  // The part of the drawing that is stored, in layout pixels.
};

// All that is visible at any scale, grown to even layout pixels.
Rect TrimmedBounds(const Tile& tile) {
    int left = tile.drawing->width, top = tile.drawing->height, right = 0, bottom = 0;
    for (size_t i = 0; i < kScales.size(); ++i) {
        const Rect seen = tile.images[i].VisibleBounds();
        if (seen.width == 0) continue;
        const int step = Scaled(2, kScales[i]);
        left = std::min(left, seen.x / step * 2);
        top = std::min(top, seen.y / step * 2);
        right = std::max(right, (seen.x + seen.width + step - 1) / step * 2);
        bottom = std::max(bottom, (seen.y + seen.height + step - 1) / step * 2);
    }
    return right == 0 ? Rect{0, 0, 2, 2} : Rect{left, top, right - left, bottom - top};
}

Rect ScaledRect(Rect rect, double scale) {
    return {Scaled(rect.x, scale), Scaled(rect.y, scale), Scaled(rect.width, scale), Scaled(rect.height, scale)};
}

// Renders and packs the frames of some drawings into one page.
class Atlas {
public:
    Atlas(const AtlasRules& atlasRules, const std::vector<Drawing>& sprites, const Cache& cache)
        : rules(atlasRules), drawings(sprites) {
        for (const Drawing& drawing : drawings) {
            for (size_t frame = 0; frame < drawing.frames.size(); ++frame) {
                if (tileOf.emplace(drawing.frames[frame], tiles.size()).second) tiles.push_back({&drawing, frame});
            }
        }
        ParallelFor(tiles.size(), [&](size_t i) { Render(tiles[i], cache); });
        for (const Tile& tile : tiles) places.push_back(tile.kept);
        height = Within(fmt::format("atlas \"{}\"", rules.name), [&] { return Pack(places, rules.width); });
        if (height > rules.maxHeight) {
            throw BakeError("atlas \"{}\" does not fit: it needs {} x {} of {} x {}. Its largest drawings:{}",
                            rules.name, rules.width, height, rules.width, rules.maxHeight, ListLargest());
        }
    }

    Files ToFiles() const {
        std::array<std::string, kScales.size()> pages;
        ParallelFor(pages.size(), [&](size_t i) { pages[i] = Paint(i).ToPng(); });
        Files files;
        for (size_t i = 0; i < pages.size(); ++i) {
            files[fmt::format("atlases/{}@{}.png", rules.name, kScales[i])] = std::move(pages[i]);
        }
        Json index;
        index["atlases"][rules.name] = {rules.width, height};
        for (const Drawing& drawing : drawings) index["sprites"][drawing.name] = Describe(drawing);
        files[kIndexName] = index.dump();
        return files;
    }

private:
    void Render(Tile& tile, const Cache& cache) const {
        const Drawing& drawing = *tile.drawing;
        for (size_t i = 0; i < kScales.size(); ++i) tile.images[i] = drawing.Render(tile.frame, kScales[i], cache);
        tile.kept = rules.trim ? TrimmedBounds(tile) : Rect{0, 0, drawing.width, drawing.height};
    }

    Image Paint(size_t scaleIndex) const {
        const double scale = kScales[scaleIndex];
        Image page(Scaled(rules.width, scale), Scaled(height, scale));
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Rect place = ScaledRect(places[i], scale);
            page.Copy(tiles[i].images[scaleIndex], ScaledRect(tiles[i].kept, scale), place.x, place.y);
            // Untrimmed sprites get stretched and butted together, so their edges must not fade when filtered.
            if (!rules.trim) page.Extrude(place);
        }
        return page;
    }

    Json Describe(const Drawing& drawing) const {
        Json frames = Json::array(), clips = Json::array();
        for (const std::string& frame : drawing.frames) {
            const size_t i = tileOf.at(frame);
            const Rect place = places[i], kept = tiles[i].kept;
            frames.push_back({place.x, place.y, place.width, place.height, kept.x, kept.y});
        }
        for (const Clip& clip : drawing.clips) {
            clips.push_back({{"name", clip.name},
                             {"first", clip.first},
                             {"count", clip.count},
                             {"fps", clip.fps},
                             {"loop", clip.loop}});
        }
        return {{"atlas", rules.name},    {"size", {drawing.width, drawing.height}},
                {"pivot", drawing.pivot}, {"border", drawing.border},
                {"frames", frames},       {"clips", clips}};
    }

    std::string ListLargest() const {
        constexpr size_t kListed = 8;
        std::map<const Drawing*, int> areas;
        for (const Tile& tile : tiles)
            areas[tile.drawing] += (tile.kept.width + kPadding) * (tile.kept.height + kPadding);
        std::vector<std::pair<int, std::string>> largest;
        largest.reserve(areas.size());
        for (const auto& [drawing, area] : areas) largest.emplace_back(area, drawing->path.string());
        std::ranges::sort(largest, std::greater());
        largest.resize(std::min(largest.size(), kListed));
        std::string list;
        for (const auto& [area, path] : largest) {
            list += fmt::format("\n  {}: {:.1f}% of the page", path, 100.0 * area / (rules.width * rules.maxHeight));
        }
        return list;
    }

    const AtlasRules& rules;
    const std::vector<Drawing>& drawings;
    std::map<std::string_view, size_t> tileOf;  // By the frame's document: equal frames share a tile.
    std::vector<Tile> tiles;
    std::vector<Rect> places;  // Where each tile is on the page.
    int height = 0;
};

Files BakeAtlas(const AtlasRules& rules, const std::vector<fs::path>& sources, const Cache& cache) {
    std::vector<std::string> texts;
    std::string inputs = fmt::format("atlas {}\n", rules.name);
    for (const fs::path& source : sources) {
        texts.push_back(ReadFile(source));
        inputs += fmt::format("{}\n{}\n", source.stem().string(), texts.back());
    }
    return cache.GetFiles(inputs, [&] {
        std::vector<Drawing> drawings(sources.size());
        ParallelFor(sources.size(), [&](size_t i) { drawings[i] = Drawing::Parse(sources[i], texts[i]); });
        return Atlas(rules, drawings, cache).ToFiles();
    });
}

Files BakeTexture(const fs::path& source, const Cache& cache) {
    const std::string svg = ReadFile(source);
    return cache.GetFiles(fmt::format("texture {}\n{}", source.stem().string(), svg), [&] {
        const Drawing drawing = Drawing::Parse(source, svg);
        if (!drawing.clips.empty()) throw BakeError("{}: a texture cannot have clips", source.string());
        Files files;
        bool opaque = true;
        for (const double scale : kScales) {
            const Image image = drawing.Render(0, scale, cache);
            opaque = opaque && image.IsOpaque();
            files[fmt::format("textures/{}@{}.png", drawing.name, scale)] = image.ToPng();
        }
        Json index;
        index["textures"][drawing.name] = {
            {"size", {drawing.width, drawing.height}}, {"repeat", drawing.repeat}, {"opaque", opaque}};
        files[kIndexName] = index.dump();
        return files;
    });
}

using SourcesByFolder = std::map<std::string_view, std::vector<fs::path>>;

SourcesByFolder SortIntoFolders(const fs::path& artRoot, const std::vector<fs::path>& sources) {
    SourcesByFolder folders = {{kTextureFolder, {}}};
    for (const AtlasRules& rules : kAtlases) folders[rules.name] = {};
    for (const fs::path& source : sources) {
        const auto folder = folders.find(source.lexically_relative(artRoot).begin()->string());
        if (folder == folders.end()) {
            throw BakeError("{}: drawings belong in creatures/, table/, ui/ or textures/", source.string());
        }
        folder->second.push_back(source);
    }
    return folders;
}

}  // namespace

Files BakeArt(const fs::path& artRoot, const std::vector<fs::path>& sources, const Cache& cache) {
    CheckNamesAreUnique(sources);
    const SourcesByFolder folders = SortIntoFolders(artRoot, sources);
    const std::vector<fs::path>& textures = folders.at(kTextureFolder);
    std::vector<Files> pieces(textures.size());
    ParallelFor(textures.size(), [&](size_t i) { pieces[i] = BakeTexture(textures[i], cache); });
    for (const AtlasRules& rules : kAtlases) {
        if (!folders.at(rules.name).empty()) pieces.push_back(BakeAtlas(rules, folders.at(rules.name), cache));
    }

    // Each piece brings its own share of the index.
    Json index = {{"atlases", Json::object()}, {"textures", Json::object()}, {"sprites", Json::object()}};
    Files files;
    for (Files& piece : pieces) {
        index.merge_patch(Json::parse(piece.at(kIndexName)));
        files.merge(piece);
    }
    files[kIndexName] = index.dump() + '\n';
    return files;
}

}  // namespace sb::bake
