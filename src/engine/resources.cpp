/*
 * Looks up templates, fonts, textures and sprites by path and owns them in maps, so the pointers
 * it hands out lead to objects held there. The sprite index is read at the first call that needs
 * it: atlas pages, then textures, then sprites, because a sprite keeps a pointer to the Texture of
 * its page. A name that is not found gives null, and ReportMissing logs a path once however often
 * it is asked for.
 */
#include "engine/resources.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json_number.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/font.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"

namespace sb {
namespace {

using Json = nlohmann::json;

// Without a slash, rfind gives npos, and adding one wraps it to zero, so the whole path is
// returned.
std::string LastPart(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

// Null means either that the key is absent or that it is held with a null value, as LoadTemplate
// does for a path that has no template.
template <class Map>
auto* Lookup(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

int Whole(const Json& number) {
    if (!number.is_number_integer()) throw std::invalid_argument("a count is not a whole number");
    // Read in 64 bits first, so that 3000000000 is refused and not cut down to some other int.
    const auto value = number.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw std::out_of_range("a count is out of range");
    }
    return static_cast<int>(value);
}

Vec2 Pair(const Json& numbers, std::size_t first = 0) {
    // `at` throws when the array is too short, which the callers turn into a message about the
    // entry.
    return {FloatOf(numbers.at(first)), FloatOf(numbers.at(first + 1))};
}

// In layout pixels, more than any picture holds at any scale.
constexpr float kLargestSide = 4096;

// Frames a second, far more than any screen shows; past it, the frame that a clip is at would not be counted.
constexpr float kFastestClip = 1000;

// The index measures from a sprite's top left, the engine from its bottom left. Throws what is wrong with the entry,
// so that no frame is drawn from outside its page and no clip plays a frame that the sprite lacks.
SpriteSheet ReadSprite(const std::string& name, const Json& entry, const Texture& page, std::string_view pageName) {
    SpriteSheet sheet{.name = name, .texture = &page, .size = Pair(entry.at("size"))};
    if (!(std::max(sheet.size.x, sheet.size.y) <= kLargestSide)) {
        throw std::out_of_range("it is larger than any picture");
    }
    const Vec2 pivot = Pair(entry.at("pivot"));
    // In a sprite 100 high, a pivot 30 below the top becomes 70 above the bottom.
    sheet.pivot = {pivot.x, sheet.size.y - pivot.y};
    const Json border = entry.value("border", Json{0, 0, 0, 0});
    // The index lists left, top, right, bottom. So 1, 2, 3, 4 gives a borderMin of 1, 4 and a
    // borderMax of 3, 2.
    sheet.borderMin = {Pair(border).x, Pair(border, 2).y};
    sheet.borderMax = {Pair(border, 2).x, Pair(border).y};
    sheet.solidMiddle = entry.value("solidMiddle", false);
    sheet.clearMiddle = FloatOf(entry.value("clearMiddle", Json(0)));
    // Put as a negated condition so that a radius that is not a number is refused too.
    if (!(sheet.clearMiddle >= 0 && sheet.clearMiddle <= std::min(sheet.size.x, sheet.size.y) / 2)) {
        throw std::out_of_range("its clear middle reaches past its edges");
    }
    if (!entry.contains("frames")) throw std::invalid_argument("it has no \"frames\"");
    for (const Json& frame : entry.at("frames")) {
        // A frame is six numbers: its place on the page, its size, and its offset from the
        // sprite's top left.
        const Vec2 place = Pair(frame);
        const Vec2 size = Pair(frame, 2);
        const Vec2 offset = Pair(frame, 4);
        const Vec2 end = place + size;
        if (place.x < 0 || place.y < 0 || size.x < 0 || size.y < 0 || end.x > page.size.x || end.y > page.size.y) {
            throw std::out_of_range(fmt::format("its frame {} lies outside {}", sheet.frames.size(), pageName));
        }
        // In a sprite 100 high, a frame 20 high and 30 below the top has its lower edge at 50. The
        // texture coordinates below are not turned over, as they too run from the top.
        const Vec2 corner{offset.x, sheet.size.y - offset.y - size.y};
        sheet.frames.push_back({{corner, corner + size}, {place / page.size, end / page.size}});
    }
    if (sheet.frames.empty()) throw std::invalid_argument("it has no frames");
    for (const Json& clip : entry.value("clips", Json::array())) {
        sheet.clips.push_back({clip.at("name"), Whole(clip.at("first")), Whole(clip.at("count")),
                               FloatOf(clip.at("fps")), clip.at("loop")});
        const SpriteSheet::Clip& added = sheet.clips.back();
        if (added.count < 1) throw std::invalid_argument(fmt::format("its clip \"{}\" has no frames", added.name));
        // Added in 64 bits, since two large ints could overflow. A clip from frame 2 with a count
        // of 3 needs at least 5 frames.
        if (added.first < 0 || std::int64_t{added.first} + added.count > std::ssize(sheet.frames)) {
            throw std::out_of_range(
                fmt::format("its clip \"{}\" runs past its {} frames", added.name, sheet.frames.size()));
        }
        // SpritePlayer::Play divides by this rate, and CurrentFrame counts forward with it.
        if (!(added.fps > 0)) throw std::invalid_argument(fmt::format("its clip \"{}\" never moves on", added.name));
        if (added.fps > kFastestClip) {
            throw std::out_of_range(fmt::format("its clip \"{}\" runs past any frame rate", added.name));
        }
    }
    return sheet;
}

// A PNG file gives its width and height in the 24 bytes that it begins with.
constexpr std::size_t kPictureHeaderSize = 24;

// Gives nothing for a file that is absent, too short or not a PNG. An x in the signature stands
// for a byte of any value: those four hold the length of the first chunk. Width and height follow
// the signature, at bytes 16 and 20.
std::optional<Vec2> PictureSize(const std::optional<std::string>& header) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\nxxxxIHDR";
    if (!header || header->size() < kPictureHeaderSize) return std::nullopt;
    for (std::size_t i = 0; i < kSignature.size(); ++i) {
        if (kSignature[i] != 'x' && (*header)[i] != kSignature[i]) return std::nullopt;
    }
    const auto bigEndian = [&](std::size_t at) {
        std::uint32_t value = 0;
        // The cast to unsigned comes first, because a char may be signed and a byte above 127
        // would then fill the upper bits. Bytes 0, 0, 1, 44 make 300.
        for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<std::uint8_t>((*header)[i]);
        return static_cast<float>(value);
    };
    return Vec2(bigEndian(16), bigEndian(20));
}

std::string PagePath(std::string_view atlas, std::size_t page) {
    return fmt::format("atlases/{}/{}", atlas, page);
}

// Lets a texture of its own be used like any sprite: one frame that covers it all, with the pivot
// in the middle.
SpriteSheet WholeTexture(const std::string& name, const Texture& texture) {
    return {.name = name,
            .texture = &texture,
            .size = texture.size,
            .pivot = texture.size / 2.0f,
            .frames = {{{{0, 0}, texture.size}, {{0, 0}, {1, 1}}}}};
}

}  // namespace

Resources::Resources(Files& files) : files_(files) {}

// Defined here, where the asset types are complete and so can be deleted.
Resources::~Resources() = default;

Resources& Resources::Get() {
    return Engine::Get().resources;
}

std::optional<std::string> Resources::LoadFile(std::string_view path) {
    std::optional<std::string> content = files_.Read(path);
    if (!content) ReportMissing(std::string(path));
    return content;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    return LoadFile(std::string(path) + ".tsv");
}

std::optional<Json> Resources::LoadJson(std::string_view path, std::size_t mostBytes) {
    const std::string file = std::string(path) + ".json";
    std::optional<std::string> text;
    // The largest value stands for no limit. It must not reach the branch below, where adding one
    // would wrap it to zero.
    if (mostBytes == std::numeric_limits<std::size_t>::max()) {
        text = LoadFile(file);
    } else {
        // One byte more than allowed is asked for, so a file that is too large gives itself away
        // without being read whole: with a limit of 100, a 101st byte is enough.
        text = files_.ReadStart(file, mostBytes + 1);
        if (text && text->size() > mostBytes) {
            Log::Error("{} is left out: it is larger than {} bytes", file, mostBytes);
            return std::nullopt;
        }
        // Only a whole read tells why the storage refuses a file, and it reports one that is missing.
        if (!text) text = LoadFile(file);
    }
    if (!text) return std::nullopt;
    // With exceptions turned off, faulty text gives a discarded value instead of a throw.
    Json json = Json::parse(*text, nullptr, false);
    if (!json.is_discarded()) return std::optional<Json>(std::in_place, std::move(json));
    ReportMissing(file + " (not valid JSON)");
    return std::nullopt;
}

void Resources::RegisterTemplate(std::string path, Template::Builder builder) {
    std::string name = LastPart(path);
    std::unique_ptr<Template>& slot = templates_[std::move(path)];
    // A template that is already there is overwritten in place, so pointers that LoadTemplate gave
    // out stay good and lead to the new recipe.
    if (!slot) slot = std::make_unique<Template>();
    *slot = {std::move(name), std::move(builder)};
}

void Resources::RegisterTemplateFolder(std::string folder, TemplateFactory factory) {
    templateFolders_[std::move(folder)] = std::move(factory);
}

const Template* Resources::LoadTemplate(std::string_view path) {
    if (const auto known = templates_.find(path); known != templates_.end()) return known->second.get();
    // The null entry goes in before the factory runs. If the factory asks for the same path, it
    // gets null and does not call itself without end; a path that has no template is also not
    // tried again. RegisterTemplate can still fill the entry later.
    templates_.emplace(path, nullptr);
    const std::size_t missingBefore = missing_.size();
    // The key keeps its last slash: "a/b/c" looks for the folder "a/b/".
    const auto folder = templateFolders_.find(path.substr(0, path.rfind('/') + 1));
    Template::Builder builder = folder == templateFolders_.end() ? nullptr : folder->second(LastPart(path));
    if (builder) {
        RegisterTemplate(std::string(path), std::move(builder));
    } else if (missing_.size() == missingBefore) {
        ReportMissing(std::string(path));
    }
    return Lookup(templates_, path);
}

std::vector<std::string> Resources::TemplatePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, recipe] : templates_) {
        // Null entries are paths that were asked for but have no template.
        if (recipe) paths.push_back(path);
    }
    return paths;
}

Font& Resources::RegisterFont(std::string path, std::vector<std::string> files) {
    auto font = std::make_unique<Font>(LastPart(path), std::move(files));
    // The first font registered under a path stays. A second one is dropped, and the caller gets
    // the first.
    return *fonts_.try_emplace(std::move(path), std::move(font)).first->second;
}

Font* Resources::LoadFont(std::string_view path) {
    Font* font = Lookup(fonts_, path);
    if (!font) ReportMissing(std::string(path));
    return font;
}

std::vector<Font*> Resources::Fonts() const {
    std::vector<Font*> fonts;
    for (const auto& [path, font] : fonts_) fonts.push_back(font.get());
    return fonts;
}

std::optional<std::string> Resources::UnreadableFont() const {
    for (const auto& [path, font] : fonts_) {
        // The message names the files of the first font that cannot draw, and no further font is
        // looked at.
        if (font->CanDraw()) continue;
        return fmt::format("No text can be drawn: {} {} missing or damaged. Installing the game again mends {}.",
                           fmt::join(font->Files(), " and "), font->Files().size() == 1 ? "is" : "are",
                           font->Files().size() == 1 ? "it" : "them");
    }
    return std::nullopt;
}

const SpriteSheet* Resources::LoadSprite(std::string_view name) {
    ReadSpriteIndex();
    const SpriteSheet* sheet = Lookup(sprites_, name);
    if (!sheet) ReportMissing("sprite " + std::string(name));
    return sheet;
}

const Texture* Resources::LoadTexture(std::string_view name) {
    ReadSpriteIndex();
    const std::string path = "textures/" + std::string(name);
    const Texture* texture = Lookup(textures_, path);
    if (!texture) ReportMissing(path);
    return texture;
}

std::vector<const Texture*> Resources::LoadAtlas(std::string_view atlas) {
    ReadSpriteIndex();
    const std::string folder = fmt::format("atlases/{}/", atlas);
    std::vector<const Texture*> pages;
    // The map is sorted, so paths with the same beginning lie side by side and the walk can stop
    // at the first that differs. The slash at the folder's end keeps an atlas "ui" from taking in
    // the pages of "ui2". Pages come in the text order of their paths.
    for (auto page = textures_.lower_bound(folder); page != textures_.end() && page->first.starts_with(folder);
         ++page) {
        pages.push_back(page->second.get());
    }
    return pages;
}

void Resources::ReportMissing(std::string path) {
    // The path has been moved into the set, so the message reads it from there.
    const auto [known, isNew] = missing_.insert(std::move(path));
    if (isNew) Log::Error("Missing asset: {}", *known);
}

std::optional<std::string> Resources::SpriteIndexFault() {
    ReadSpriteIndex();
    return spriteIndexFault_;
}

void Resources::ReadSpriteIndex() {
    // The flag is set before the reading starts, so a read that fails is not repeated at each
    // lookup.
    if (std::exchange(hasReadSpriteIndex_, true)) return;
    const std::optional<Json> index = LoadJson("sprites");
    if (!index) {
        // LoadJson gives nothing for several reasons; the file is read again to tell them apart.
        const std::optional<std::string> text = files_.Read("sprites.json");
        const bool isEmpty = text && text->find_first_not_of(" \t\r\n") == std::string::npos;
        spriteIndexFault_ = !text     ? "sprites.json cannot be read"
                            : isEmpty ? "sprites.json is empty"
                                      : "sprites.json is not valid JSON";
        return;
    }
    // Faults inside an entry are caught further in. What arrives here is a fault of the index's
    // own shape, such as an absent "textures" section; sections read before it stay in use.
    try {
        ReadSpriteIndex(*index);
    } catch (const Json::exception& error) {
        Log::Error("sprites.json is faulty: {}", error.what());
    }
    // Textures count here as well, since each that is accepted also gets a sprite.
    if (sprites_.empty()) spriteIndexFault_ = "sprites.json names no picture";
}

// What is wrong with one entry is told once, and leaves that entry out.
void Resources::ReadSpriteIndex(const Json& index) {
    const auto addTexture = [this](const std::string& path, Vec2 size) -> Texture& {
        Texture& texture = *(textures_[path] = std::make_unique<Texture>());
        texture.path = path;
        texture.size = size;
        return texture;
    };
    const auto tell = [](std::string_view what, std::string_view name, const std::exception& error) {
        Log::Error("sprites.json: the {} {} is left out: {}", what, name, error.what());
    };

    // A picture that is not of the size the index gives would show the wrong part of itself for every frame of an
    // atlas page, and would be stretched, or take far more memory than was meant, as a texture of its own.
    // Each is baked at both scales, at 1.5 a whole pixel rounded up.
    const auto sizeFault = [this](const std::string& path, Vec2 size) -> std::optional<std::string> {
        for (const float scale : {1.0f, 1.5f}) {
            const std::string file = fmt::format("{}@{}.png", path, scale);
            // A side of 101 must be 101 pixels at the first scale and 152 at the second, from
            // 151.5.
            const Vec2 wanted = glm::ceil(size * scale);
            const std::optional<Vec2> drawn = PictureSize(files_.ReadStart(file, kPictureHeaderSize));
            // A file that gives no size is passed over here, so the entry is kept.
            if (drawn && *drawn != wanted) {
                return fmt::format("{} is {} × {}, not {} × {}", file, drawn->x, drawn->y, wanted.x, wanted.y);
            }
        }
        return std::nullopt;
    };

    // Remembered so that the sprites on a refused page are skipped silently, the page's own
    // message having covered them.
    std::set<std::string, std::less<>> faultyPages;
    for (const auto& [name, pages] : index.at("atlases").items()) {
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const std::string path = PagePath(name, page);
            try {
                const Vec2 size = Pair(pages.at(page));
                if (const std::optional<std::string> fault = sizeFault(path, size)) {
                    faultyPages.insert(path);
                    Log::Error("sprites.json: page {} of the atlas {} is left out, with its sprites: {}", page, name,
                               *fault);
                    continue;
                }
                addTexture(path, size);
            } catch (const std::exception& error) {
                faultyPages.insert(path);
                tell("atlas page", path, error);
            }
        }
    }
    for (const auto& [name, entry] : index.at("textures").items()) {
        try {
            const std::string path = "textures/" + name;
            const Vec2 size = Pair(entry.at("size"));
            if (const std::optional<std::string> fault = sizeFault(path, size)) throw std::out_of_range(*fault);
            // Both flags are read before addTexture runs, so an entry that throws here leaves no
            // half-filled texture in the map.
            const bool repeats = entry.value("repeat", false);
            const bool opaque = entry.value("opaque", false);
            Texture& texture = addTexture(path, size);
            texture.repeats = repeats;
            texture.opaque = opaque;
            sprites_[name] = std::make_unique<SpriteSheet>(WholeTexture(name, texture));
        } catch (const std::exception& error) {
            tell("texture", name, error);
        }
    }
    for (const auto& [name, entry] : index.at("sprites").items()) {
        try {
            const std::string atlas = entry.at("atlas");
            const int pageNumber = Whole(entry.at("page"));
            // Checked before the cast, which would turn -1 into a huge page number.
            if (pageNumber < 0) throw std::out_of_range("a count is out of range");
            const std::string page = PagePath(atlas, static_cast<std::size_t>(pageNumber));
            if (faultyPages.contains(page)) continue;
            if (const Texture* texture = Lookup(textures_, page)) {
                const std::string pageName = fmt::format("page {} of the atlas {}", pageNumber, atlas);
                // The right side of the assignment runs first. If ReadSprite throws, no null entry
                // is made, and the check for an empty sprites_ stays true to what was read. A
                // sprite named like a texture takes the place of that texture's sheet.
                sprites_[name] = std::make_unique<SpriteSheet>(ReadSprite(name, entry, *texture, pageName));
            } else {
                ReportMissing(page + " for sprite " + name);
            }
        } catch (const std::exception& error) {
            tell("sprite", name, error);
        }
    }
}

}  // namespace sb
