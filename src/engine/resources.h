#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template.h"

namespace sb {

class Files;
class Font;
struct SpriteSheet;
struct Texture;

// Everything that is found by path or name. What is handed out lasts as long as the engine. A missing asset gives null
// and one line in the log.
class Resources {
public:
    // Makes the builder for a name in a folder of templates, or gives an empty one when there is no such template.
    using TemplateFactory = std::function<Template::Builder(const std::string& name)>;

    explicit Resources(Files& files);
    ~Resources();

    static Resources& Get();

    // The table at "Config/ConfigGun" is the file Config/ConfigGun.tsv.
    std::optional<std::string> LoadText(std::string_view path);
    // "Prefabs/Fish/fish_clown" is Prefabs/Fish/fish_clown.json. One that does not parse counts as missing. One longer
    // than mostBytes is read no further than that, and gives nothing and a line in the log.
    std::optional<nlohmann::json> LoadJson(std::string_view path,
                                           std::size_t mostBytes = std::numeric_limits<std::size_t>::max());
    // By the file's full name.
    std::optional<std::string> LoadFile(std::string_view path);

    void RegisterTemplate(std::string path, Template::Builder builder);
    // For templates made from data files. The folder ends in a slash: "Prefabs/Fish/".
    void RegisterTemplateFolder(std::string folder, TemplateFactory factory);
    const Template* LoadTemplate(std::string_view path);
    // Those registered by path, and those made by a folder so far.
    std::vector<std::string> TemplatePaths() const;

    // The font is named after the last part of its path. Letters that a file lacks come from the next.
    Font& RegisterFont(std::string path, std::vector<std::string> files);
    Font* LoadFont(std::string_view path);
    std::vector<Font*> Fonts() const;
    // What keeps the game from drawing any text: a font none of whose files can be read. Nothing when all can be.
    std::optional<std::string> UnreadableFont() const;

    const SpriteSheet* LoadSprite(std::string_view name);
    // A picture outside the atlases, such as a sea. LoadSprite finds these too.
    const Texture* LoadTexture(std::string_view name);
    // Every page of an atlas that loaded.
    std::vector<const Texture*> LoadAtlas(std::string_view atlas);
    // Why sprites.json leaves nothing at all to draw, which no game can be played without; nothing when it is of use.
    std::optional<std::string> SpriteIndexFault();

    void ReportMissing(std::string path);
    const std::set<std::string>& Missing() const { return missing_; }

private:
    template <class T>
    using ByName = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    void ReadSpriteIndex();
    void ReadSpriteIndex(const nlohmann::json& index);

    Files& files_;
    ByName<Template> templates_;  // null for one that was sought in vain
    std::map<std::string, TemplateFactory, std::less<>> templateFolders_;
    ByName<Font> fonts_;
    ByName<Texture> textures_;
    ByName<SpriteSheet> sprites_;
    bool hasReadSpriteIndex_ = false;
    std::optional<std::string> spriteIndexFault_;
    std::set<std::string> missing_;
};

}  // namespace sb
