#include "engine/resources.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/font.h"
#include "engine/render/sprite_sheet.h"
#include "engine/render/texture.h"

namespace sb {
namespace {

using Json = nlohmann::json;

std::string LastPart(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

template <class Map>
auto* Lookup(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second.get();
}

Vec2 Pair(const Json& numbers, std::size_t first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

// The index measures from a sprite's top left, the engine from its bottom left.
SpriteSheet ReadSprite(const std::string& name, const Json& entry, const Texture& atlas) {
    SpriteSheet sheet{.name = name, .texture = &atlas, .size = Pair(entry.at("size"))};
    const Vec2 pivot = Pair(entry.at("pivot"));
    sheet.pivot = {pivot.x, sheet.size.y - pivot.y};
    const Json border = entry.value("border", Json{0, 0, 0, 0});
    sheet.borderMin = {Pair(border).x, Pair(border, 2).y};
    sheet.borderMax = {Pair(border, 2).x, Pair(border).y};
    for (const Json& frame : entry.at("frames")) {
        const Vec2 place = Pair(frame);
        const Vec2 size = Pair(frame, 2);
        const Vec2 offset = Pair(frame, 4);
        const Vec2 corner{offset.x, sheet.size.y - offset.y - size.y};
        sheet.frames.push_back({{corner, corner + size}, {place / atlas.size, (place + size) / atlas.size}});
    }
    for (const Json& clip : entry.value("clips", Json::array())) {
        sheet.clips.push_back({clip.at("name"), clip.at("first"), clip.at("count"), clip.at("fps"), clip.at("loop")});
    }
    return sheet;
}

std::string PagePath(std::string_view atlas, std::size_t page) {
    return fmt::format("atlases/{}/{}", atlas, page);
}

SpriteSheet WholeTexture(const std::string& name, const Texture& texture) {
    return {.name = name,
            .texture = &texture,
            .size = texture.size,
            .pivot = texture.size / 2.0f,
            .frames = {{{{0, 0}, texture.size}, {{0, 0}, {1, 1}}}}};
}

}  // namespace

Resources::Resources(Files& files) : files_(files) {}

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

std::optional<Json> Resources::LoadJson(std::string_view path) {
    const std::string file = std::string(path) + ".json";
    const std::optional<std::string> text = LoadFile(file);
    if (!text) return std::nullopt;
    Json json = Json::parse(*text, nullptr, false);
    if (!json.is_discarded()) return std::optional<Json>(std::in_place, std::move(json));
    ReportMissing(file + " (not valid JSON)");
    return std::nullopt;
}

void Resources::RegisterTemplate(std::string path, Template::Builder builder) {
    std::string name = LastPart(path);
    std::unique_ptr<Template>& slot = templates_[std::move(path)];
    if (!slot) slot = std::make_unique<Template>();
    *slot = {std::move(name), std::move(builder)};
}

void Resources::RegisterTemplateFolder(std::string folder, TemplateFactory factory) {
    templateFolders_[std::move(folder)] = std::move(factory);
}

const Template* Resources::LoadTemplate(std::string_view path) {
    if (const auto known = templates_.find(path); known != templates_.end()) return known->second.get();
    templates_.emplace(path, nullptr);
    const std::size_t missingBefore = missing_.size();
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
        if (recipe) paths.push_back(path);
    }
    return paths;
}

Font& Resources::RegisterFont(std::string path, std::vector<std::string> files) {
    auto font = std::make_unique<Font>(LastPart(path), std::move(files));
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

void Resources::ReportMissing(std::string path) {
    const auto [known, isNew] = missing_.insert(std::move(path));
    if (isNew) Log::Error("Missing asset: {}", *known);
}

void Resources::ReadSpriteIndex() {
    if (std::exchange(hasReadSpriteIndex_, true)) return;
    const std::optional<Json> index = LoadJson("sprites");
    if (!index) return;

    const auto addTexture = [this](const std::string& path, Vec2 size) -> Texture& {
        Texture& texture = *(textures_[path] = std::make_unique<Texture>());
        texture.path = path;
        texture.size = size;
        return texture;
    };
    // An atlas comes in pages, each a texture of its own.
    for (const auto& [name, pages] : index->at("atlases").items()) {
        for (std::size_t page = 0; page < pages.size(); ++page) addTexture(PagePath(name, page), Pair(pages.at(page)));
    }
    for (const auto& [name, entry] : index->at("textures").items()) {
        Texture& texture = addTexture("textures/" + name, Pair(entry.at("size")));
        texture.repeats = entry.value("repeat", false);
        texture.opaque = entry.value("opaque", false);
        sprites_[name] = std::make_unique<SpriteSheet>(WholeTexture(name, texture));
    }
    for (const auto& [name, entry] : index->at("sprites").items()) {
        const std::string page = PagePath(entry.at("atlas").get<std::string>(), entry.at("page").get<std::size_t>());
        if (const Texture* atlas = Lookup(textures_, page)) {
            sprites_[name] = std::make_unique<SpriteSheet>(ReadSprite(name, entry, *atlas));
        } else {
            ReportMissing(page + " for sprite " + name);
        }
    }
}

}  // namespace sb
