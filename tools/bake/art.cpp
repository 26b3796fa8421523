#include "bake/art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ranges>
#include <set>

#include "bake/drawing.h"
#include "bake/error.h"
#include "bake/packing.h"

namespace sb::bake {
namespace {

using Json = nlohmann::json;

constexpr std::array kScales = {1.0, 1.5};
constexpr const char* kIndexName = "sprites.json";
constexpr std::string_view kTextureFolder = "textures";

// The largest texture that every device must take. A picture stays within it at every scale.
constexpr int kLargestTexture = 2048;
// The side of an atlas page in layout pixels: even, so that its corners are whole pixels at every scale.
constexpr int kPageSide = static_cast<int>(kLargestTexture / kScales.back()) / 2 * 2;

// An atlas, which is made of the drawings in the folder of its name.
struct AtlasRules {
    std::string_view name;
    bool trim;
    // A table draws its creatures in the order of their width, so that wider ones swim over narrower. Paged in that
    // order too, they need a draw call for each page, however much they overlap; paged only to pack tightly, they need
    // one each time two that overlap lie on different pages.
    bool pagedByWidth;
};

constexpr std::array<AtlasRules, 3> kAtlases = {{
    {"creatures", true, true},
    {"table", true, false},
    {"ui", false, false},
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

// How far round the middle of a stretched sprite, in layout pixels, filtering and the first mipmaps reach.
constexpr int kFilterReach = 4;

// Whether the middle of a stretched sprite, with what filtering blends into it, is opaque in every frame at every
// scale. The game then draws it without blending, which costs less and hides whatever lies under it.
bool HasSolidMiddle(const Drawing& drawing, const std::vector<const Tile*>& frames) {
    const auto [left, top, right, bottom] = drawing.border;
    if (left + top + right + bottom <= 0 || frames.empty()) return false;
    const double fromX = left - kFilterReach, toX = drawing.width - right + kFilterReach;
    const double fromY = top - kFilterReach, toY = drawing.height - bottom + kFilterReach;
    if (toX - fromX <= 2 * kFilterReach || toY - fromY <= 2 * kFilterReach) return false;
    for (const Tile* tile : frames) {
        for (size_t i = 0; i < kScales.size(); ++i) {
            const Image& image = tile->images[i];
            const int x0 = std::max(0, static_cast<int>(fromX * kScales[i]));
            const int y0 = std::max(0, static_cast<int>(fromY * kScales[i]));
            const int x1 = std::min(image.Width(), static_cast<int>(std::ceil(toX * kScales[i])));
            const int y1 = std::min(image.Height(), static_cast<int>(std::ceil(toY * kScales[i])));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    if (image.At(x, y).a != 255) return false;
                }
            }
        }
    }
    return true;
}

// A clear middle smaller than this spares fewer pixels than the triangles round it cost.
constexpr int kLeastClearMiddle = 24;

// The radius about the middle of a square sprite, in layout pixels, within which every frame is clear at every scale,
// less what filtering and the first mipmaps reach; zero where that is too small to leave out. The game draws a ring
// round it, which spares the pixels of a hollow picture such as a dial.
int ClearMiddle(const Drawing& drawing, const std::vector<const Tile*>& frames) {
    const auto [left, top, right, bottom] = drawing.border;
    if (drawing.width != drawing.height || left + top + right + bottom > 0 || frames.empty()) return 0;
    const double middle = drawing.width / 2.0;
    double nearest = middle;
    for (const Tile* tile : frames) {
        for (size_t i = 0; i < kScales.size(); ++i) {
            const Image& image = tile->images[i];
            for (int y = 0; y < image.Height(); ++y) {
                for (int x = 0; x < image.Width(); ++x) {
                    if (image.At(x, y).a == 0) continue;
                    nearest =
                        std::min(nearest, std::hypot((x + 0.5) / kScales[i] - middle, (y + 0.5) / kScales[i] - middle));
                }
            }
        }
    }
    // A pixel reaches up to a layout pixel nearer than its centre.
    const int radius = static_cast<int>(nearest) - 1 - kFilterReach;
    return radius >= kLeastClearMiddle ? radius : 0;
}

// Renders the frames of some drawings and packs them into as many pages as they need. All frames of a drawing share
// a page, so that a sprite is drawn from one texture.
class Atlas {
public:
    Atlas(const AtlasRules& atlasRules, const std::vector<Drawing>& sprites, const Cache& cache)
        : rules(atlasRules), drawings(sprites), tilesOf(sprites.size()), pageOf(sprites.size()) {
        std::map<std::string_view, size_t> tileOf;  // By the frame's document: equal frames share a tile.
        for (size_t d = 0; d < drawings.size(); ++d) {
            for (size_t frame = 0; frame < drawings[d].frames.size(); ++frame) {
                const auto [found, isNew] = tileOf.emplace(drawings[d].frames[frame], tiles.size());
                if (isNew) tiles.push_back({&drawings[d], frame});
                tilesOf[d].push_back(found->second);
            }
        }
        ParallelFor(tiles.size(), [&](size_t i) { Render(tiles[i], cache); });
        Paginate();
    }

    Files ToFiles() const {
        std::vector<std::string> pngs(pages.size() * kScales.size());
        ParallelFor(pngs.size(), [&](size_t i) { pngs[i] = Paint(pages[i / kScales.size()], i % kScales.size()); });
        Files files;
        Json sizes = Json::array();
        for (size_t p = 0; p < pages.size(); ++p) {
            for (size_t i = 0; i < kScales.size(); ++i) {
                files[fmt::format("atlases/{}/{}@{}.png", rules.name, p, kScales[i])] =
                    std::move(pngs[p * kScales.size() + i]);
            }
            sizes.push_back({pages[p].size.width, pages[p].size.height});
        }
        Json index;
        index["atlases"][rules.name] = sizes;
        for (size_t d = 0; d < drawings.size(); ++d) index["sprites"][drawings[d].name] = Describe(d);
        files[kIndexName] = index.dump();
        return files;
    }

private:
    // Tiles and where they lie on one page.
    struct Page {
        std::vector<size_t> tiles;
        std::vector<Rect> places;
        std::map<size_t, size_t> slotOf;  // By tile, its index in `tiles`.
        Extent size;

        Rect PlaceOf(size_t tile) const { return places[slotOf.at(tile)]; }
    };

    void Render(Tile& tile, const Cache& cache) const {
        const Drawing& drawing = *tile.drawing;
        for (size_t i = 0; i < kScales.size(); ++i) tile.images[i] = drawing.Render(tile.frame, kScales[i], cache);
        tile.kept = rules.trim ? TrimmedBounds(tile) : Rect{0, 0, drawing.width, drawing.height};
    }

    // `page` with the tiles of `drawing` added and packed anew. It may have grown taller than a page.
    Page With(const Page& page, size_t drawing) const {
        Page grown = page;
        for (const size_t tile : tilesOf[drawing]) {
            if (!grown.slotOf.emplace(tile, grown.tiles.size()).second) continue;
            grown.tiles.push_back(tile);
            grown.places.push_back(tiles[tile].kept);
        }
        grown.size = Pack(grown.places, kPageSide);
        return grown;
    }

    // Larger drawings first, each on the first page with room for it; or, paged by width, the widest first, each on
    // the last page or a new one.
    void Paginate() {
        struct Turn {
            int width;  // minus, when paged by width
            long area;  // minus that of the drawing's frames
            size_t drawing;
            auto operator<=>(const Turn&) const = default;
        };
        std::vector<Turn> order;
        for (size_t d = 0; d < drawings.size(); ++d) {
            long area = 0;
            for (const size_t tile : std::set(tilesOf[d].begin(), tilesOf[d].end())) {
                area += long{tiles[tile].kept.width + kPadding} * (tiles[tile].kept.height + kPadding);
            }
            order.push_back({rules.pagedByWidth ? -drawings[d].width : 0, -area, d});
        }
        std::ranges::sort(order);
        for (const Turn& turn : order) Within(drawings[turn.drawing].path.string(), [&] { Place(turn.drawing); });
    }

    void Place(size_t drawing) {
        const size_t firstOpen = rules.pagedByWidth && !pages.empty() ? pages.size() - 1 : 0;
        for (size_t p = firstOpen; p < pages.size(); ++p) {
            Page grown = With(pages[p], drawing);
            if (grown.size.height <= kPageSide) {
                pages[p] = std::move(grown);
                pageOf[drawing] = p;
                return;
            }
        }
        Page alone = With({}, drawing);
        if (alone.size.height > kPageSide) {
            throw BakeError("does not fit on a page of atlas \"{}\": its frames need {} x {} of {} x {}", rules.name,
                            alone.size.width, alone.size.height, kPageSide, kPageSide);
        }
        pageOf[drawing] = pages.size();
        pages.push_back(std::move(alone));
    }

    std::string Paint(const Page& page, size_t scaleIndex) const {
        const double scale = kScales[scaleIndex];
        Image image(Scaled(page.size.width, scale), Scaled(page.size.height, scale));
        for (size_t i = 0; i < page.tiles.size(); ++i) {
            const Tile& tile = tiles[page.tiles[i]];
            const Rect place = ScaledRect(page.places[i], scale);
            image.Copy(tile.images[scaleIndex], ScaledRect(tile.kept, scale), place.x, place.y);
            // Untrimmed sprites get stretched and butted together, so their edges must not fade when filtered.
            if (!rules.trim) image.Extrude(place);
        }
        return image.ToPng();
    }

    Json Describe(size_t d) const {
        const Drawing& drawing = drawings[d];
        const Page& page = pages[pageOf[d]];
        Json frames = Json::array(), clips = Json::array();
        std::vector<const Tile*> shown;
        for (const size_t tile : tilesOf[d]) {
            const Rect place = page.PlaceOf(tile), kept = tiles[tile].kept;
            frames.push_back({place.x, place.y, place.width, place.height, kept.x, kept.y});
            shown.push_back(&tiles[tile]);
        }
        for (const Clip& clip : drawing.clips) {
            clips.push_back({{"name", clip.name},
                             {"first", clip.first},
                             {"count", clip.count},
                             {"fps", clip.fps},
                             {"loop", clip.loop}});
        }
        Json entry = {{"atlas", rules.name},    {"page", pageOf[d]},        {"size", {drawing.width, drawing.height}},
                      {"pivot", drawing.pivot}, {"border", drawing.border}, {"frames", frames},
                      {"clips", clips}};
        if (HasSolidMiddle(drawing, shown)) entry["solidMiddle"] = true;
        if (const int clear = ClearMiddle(drawing, shown); clear > 0) entry["clearMiddle"] = clear;
        return entry;
    }

    const AtlasRules& rules;
    const std::vector<Drawing>& drawings;
    std::vector<Tile> tiles;
    std::vector<std::vector<size_t>> tilesOf;  // By drawing, for each of its frames.
    std::vector<size_t> pageOf;                // By drawing.
    std::vector<Page> pages;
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
            if (std::max(image.Width(), image.Height()) > kLargestTexture) {
                throw BakeError("{}: is {} x {} at scale {}, more than a device must take: {} x {}", source.string(),
                                image.Width(), image.Height(), scale, kLargestTexture, kLargestTexture);
            }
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
