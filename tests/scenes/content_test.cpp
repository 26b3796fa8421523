// Loads all the shipped content and follows every name in it, also those that play seldom reaches. The fixture fails a
// test that missed an asset. Routes, formations and seasons are swum in gameplay/fish/season_content_test.cpp.
#include <re2/re2.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "data/config_manager.h"
#include "data/localization.h"
#include "engine/core/utf8.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "framework/constants.h"
#include "gameplay/audio/audio_manager.h"
#include "gameplay/fish/fish.h"
#include "gameplay/guns/bullet.h"
#include "gameplay/guns/gun.h"
#include "gameplay/guns/lightning_bolt.h"
#include "scenes/lan/lan.h"
#include "scenes/match/online_match.h"
#include "shell/scenes.h"
#include "support/game_test.h"
#include "ui/dialogs/dialog_base.h"

namespace sb::test {
namespace {

// The first group of every match.
std::vector<std::string> Matches(const std::string& text, const RE2& pattern) {
    // The pattern needs a capture group, because RE2 finds nothing when it is asked for more
    // groups than a pattern has. It must also consume at least one character: FindAndConsume moves
    // rest to the end of the match, so an empty match would repeat for ever.
    std::vector<std::string> found;
    re2::StringPiece rest(text);
    for (std::string match; RE2::FindAndConsume(&rest, pattern, &match);) found.push_back(match);
    return found;
}

// The text of each of the game's source files, by path.
std::map<std::string, std::string> GameSources() {
    std::map<std::string, std::string> sources;
    for (const char* folder : {"data", "framework", "gameplay", "meta", "net", "scenes", "shell", "ui"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::filesystem::path(SEABRAWL_SOURCES) / folder)) {
            // With '\0' as the delimiter, getline does not stop at line ends and takes the whole
            // of a text file in one read. An empty file still gets its entry, with an empty text.
            if (entry.is_regular_file()) std::getline(std::ifstream(entry.path()), sources[entry.path()], '\0');
        }
    }
    return sources;
}

// Boots the game for each test and adds what the checks share: a string table whose rows can be
// walked, and an inactive parent for built templates. The Expect helpers report a fault and go on,
// so one run can list many of them.
class Content : public GameTest {
protected:
    void SetUp() override {
        Boot();
        strings.LoadFromAssetPath("Config/ConfigString");
        // The shelf is switched off before anything is built under it. An instance put under an
        // active parent could wake and start to play.
        shelf_ = GameObject::Create("Shelf");
        shelf_->SetActive(false);
    }

    // An instance that is built whole and never wakes. Throws when there is no such template.
    GameObject& Build(const std::string& path) {
        // Callers chain straight on to the returned reference, so a missing template cannot be
        // reported and passed over. GoogleTest turns the exception into a failure, which ends the
        // test at that template.
        const Template* source = Resources::Get().LoadTemplate(path);
        if (!source) throw std::runtime_error("there is no template " + path);
        return source->Instantiate(shelf_);
    }

    void ExpectString(int id) const { EXPECT_TRUE(strings.GetStringItem(id)) << "there is no string " << id; }
    static void ExpectSprite(const std::string& name) { EXPECT_TRUE(Resources::Get().LoadSprite(name)) << name; }

    // Glyph 0 is what a font gives for a letter it lacks. With mayFallBack false the letter must
    // also come from file 0, so one found only in file 1 passes for a label and fails for an
    // English text. Line breaks are let through, since they are not drawn.
    static void ExpectGlyphs(std::string_view text, bool mayFallBack) {
        Font& font = *Resources::Get().LoadFont("Prefabs/Font/font_main");
        for (const char32_t code : DecodeUtf8(text)) {
            const Font::Letter& letter = font.Find(code);
            EXPECT_TRUE(code == U'\n' || (letter.glyph != 0 && (mayFallBack || letter.file == 0)))
                << "no glyph for " << EncodeUtf8({&code, 1}) << " in " << text;
        }
    }

    // Follows what the world's objects name, awake or not.
    void InspectWorld() {
        // The templates built on the shelf are inactive, so without Inactive::Include these
        // searches would pass them over and the checks would hold for nothing. An empty clip or
        // dialogPrefab counts as a slot left unused, not as a fault.
        const World& world = World::Get();
        for (const auto* label : world.FindAll<KyUILabelStringID>(Inactive::Include)) ExpectString(label->stringID);
        for (const auto* label : world.FindAll<Label>(Inactive::Include)) ExpectGlyphs(label->Text(), true);
        for (const auto* source : world.FindAll<AudioSource>(Inactive::Include)) {
            EXPECT_TRUE(source->clip.empty() || devices.files.Exists(source->clip)) << source->clip;
        }
        for (const auto* slot : world.FindAll<GUIDialogBase>(Inactive::Include)) {
            const std::string path = std::string(GUIDialogBase::GUI_PATH_PREFAB) + slot->dialogPrefab;
            EXPECT_TRUE(slot->dialogPrefab.empty() || Resources::Get().LoadTemplate(path)) << path;
        }
    }

    ConfigString strings;

private:
    // Parent of what Build() makes. It stays inactive for the whole test.
    Ref<GameObject> shelf_;
};

// Decoded in the frame that first drew it, a page of fish would stall the table the first time one of its fish came.
TEST_F(Content, EveryTableHasAllItsFishAndPiecesDecodedAsItFadesIn) {
    for (const char* scene : {KyScenes::Single, KyScenes::Multi}) {
        // Cleared before each scene, or the second table could pass on pages that were recorded
        // for the first.
        devices.display.preloaded.clear();
        Enter(scene);
        for (const char* atlas : {"creatures", "table"}) {
            const std::vector<const Texture*> pages = Resources::Get().LoadAtlas(atlas);
            // An atlas without pages would let the loop below pass without checking a single one.
            EXPECT_FALSE(pages.empty()) << atlas;
            for (const Texture* page : pages) EXPECT_TRUE(devices.display.preloaded.contains(page)) << page->path;
        }
        Enter(KyScenes::MainMenu);
    }
}

TEST_F(Content, EveryTemplateAndSceneIsBuiltFromWhatIsThere) {
    // The instances gather on the shelf, so the one InspectWorld() after the loop looks at all of
    // them together.
    for (const std::string& path : Resources::Get().TemplatePaths()) Build(path);
    InspectWorld();
    for (const char* scene : {KyScenes::Single, KyScenes::Multi}) {
        Enter(scene);
        InspectWorld();
    }
    // A match needs an opponent to run, so these are taken down again before they wake.
    for (const auto build : {BuildOnlineMatch, BuildLanMatch}) {
        World& world = World::Get();
        world.Build([&] {
            // The loop at the end takes roots off the back until this count is reached, which
            // relies on new roots being appended: with 5 before and 8 after, the last three go.
            // The removal has to be immediate, as the loop reads the size again each time round.
            const std::size_t before = world.Roots().size();
            build();
            InspectWorld();
            while (world.Roots().size() > before) world.Roots().back()->DestroyImmediate();
        });
    }
}

TEST_F(Content, EveryRowOfTheTablesNamesWhatIsThere) {
    for (const ConfigGunRecord& row : *ConfigManager::configGun) {
        SCOPED_TRACE(row.name);
        const auto* gun = Build("Prefabs/Gun/" + row.name).Get<KyGun>();
        // An ASSERT, since the next line follows these pointers. It leaves the test at the first
        // broken gun, and the later rows and tables go unchecked in that run.
        ASSERT_TRUE(gun && gun->barrelAnchor && gun->barrelSprite->Sheet());
        EXPECT_FALSE(gun->barrelSprite->Sheet()->clips.empty());
        EXPECT_TRUE(Build("Prefabs/Gun/" + row.bulletName).Get<KyBullet>());
        const GameObject& impact = Build("Prefabs/Effect/" + row.impactEffectName);
        // The lightning gun's effect must carry a bolt and the other guns' a plain impact, so the
        // component looked for depends on the row's id.
        EXPECT_TRUE(row.id == KyGameConstant::LIGHTNING_GUN ? impact.Get<KyLightningBolt>() != nullptr
                                                            : impact.Get<KySimpleImpact>() != nullptr);
    }
    for (const ConfigFishRecord& row : *ConfigManager::configFish) {
        EXPECT_TRUE(Build("Prefabs/Fish/" + row.name).Get<KyFish>()) << row.name;
        EXPECT_TRUE(ConfigManager::configFish->GetPowerupRates(row.id)) << row.name;
    }
    for (const ConfigFishGroupRecord& row : *ConfigManager::configFishGroup) {
        EXPECT_TRUE(Build("Prefabs/FishGroup/" + row.name).Get<FGCustomInfo>()) << row.name;
        EXPECT_TRUE(ConfigManager::configFish->GetFishByID(row.fishID)) << row.name;
    }
    for (const int bet : KyGameConstant::BET_MULTIPLIERS) {
        // Exactly one row for each bet: a bet without a row fails with 0, and a bet listed twice
        // fails with 2.
        EXPECT_EQ(std::ranges::count(*ConfigManager::configPowerup, bet, &ConfigPowerupRecord::multiplier), 1) << bet;
    }
    // Levels must count up from 1 without a gap, each beginning where the ones before it add up
    // to. If level 1 begins at 0 and takes 100, level 2 must begin at 100; if that takes 150,
    // level 3 must begin at 250.
    for (int level = 1, xp = 0; const ConfigLevelRecord& row : *ConfigManager::configLevel) {
        EXPECT_EQ(std::pair(row.level, row.accountXP), std::pair(level++, xp));
        xp += row.xpPerLevel;
    }
    for (const ConfigPayPortRecord& row : *ConfigManager::configPayPort) ExpectSprite(row.logoName);
    for (const ConfigCardTypeRecord& row : *ConfigManager::configCardType) ExpectSprite(row.logoName);
}

TEST_F(Content, EveryQuestHasItsTextsAndThePictureOfItsFishGunOrBet) {
    // Turns a failed lookup into a name that no sprite has, so a wrong param2 shows up as a
    // missing picture and not as a null pointer.
    const auto nameOf = [](const auto* record) { return record ? record->name : "(no such row)"; };
    for (const ConfigQuestRecord& row : *ConfigManager::configQuest) {
        SCOPED_TRACE(row.id);
        ExpectString(row.titleID);
        ExpectString(row.descriptionID);
        // param2 is looked up in all three ways, and the row's type then picks the one that
        // counts: with type 2 and param2 5 the picture is "multiplier_5". The order of the entries
        // must therefore match the type numbers. A type outside 0 to 2 makes at() throw, which
        // fails the test.
        const std::array<std::string, 3> pictures{nameOf(ConfigManager::configFish->GetFishByID(row.param2)),
                                                  nameOf(ConfigManager::configGun->GetGunByID(row.param2)),
                                                  "multiplier_" + std::to_string(row.param2)};
        ExpectSprite(pictures.at(row.type));
    }
}

TEST_F(Content, EveryStringCanBeDrawnAndTakesTheSameArgumentsInBothLanguages) {
    // Takes the braces and whatever is between them, so "{0}" and "{0:>5}" count as different
    // arguments.
    const RE2 argument(R"((\{[^}]*\}))");
    const auto argumentsOf = [&](const std::string& text) {
        const std::vector<std::string> found = Matches(text, argument);
        // As sets, the arguments may come in another order or be repeated, as a translation may
        // need: "{0} of {1}" agrees with "{1}: {0}".
        return std::set(found.begin(), found.end());
    };
    for (const ConfigStringItem& row : strings) {
        // English and Vietnamese must be drawn from the first font file alone, while Chinese may
        // use the later ones.
        ExpectGlyphs(row.en, false);
        ExpectGlyphs(row.vn, false);
        ExpectGlyphs(row.chn, true);
        EXPECT_EQ(argumentsOf(row.en), argumentsOf(row.vn)) << row.id;
    }
}

// A string id is a number that is named as a text, or whose name is handed to Text().
TEST_F(Content, EveryStringIdInTheCodeIsInTheTable) {
    // Matches a line such as "playText = 20000" and gives "20000". The closing \b keeps a longer
    // number from being taken for its first five digits.
    const RE2 namedAsText(R"(\b\w+(?:Text|Title|Caption|Question)_? = (\d{4,5})\b)");
    // The character before Text( must not be part of a name or of "->", "." or "::", which leaves
    // out SetText(...) and label->Text(...) and keeps calls of the free function.
    const RE2 handedToText(R"([^\w>.:]Text\((k\w+))");
    int count = 0;
    for (const auto& [path, source] : GameSources()) {
        SCOPED_TRACE(path);
        std::vector<std::string> ids = Matches(source, namedAsText);
        for (const std::string& name : Matches(source, handedToText)) {
            // The call gives just the constant's name, so the same source is searched again for
            // the number assigned to it.
            std::ranges::copy(Matches(source, RE2("\\b" + name + R"( = (\d+))")), std::back_inserter(ids));
        }
        for (const std::string& id : ids) ExpectString(std::stoi(id));
        count += static_cast<int>(ids.size());
    }
    // If the naming style changed, the patterns would find nothing and the loop would pass without
    // a check. This floor makes that a failure.
    EXPECT_GT(count, 50) << "the patterns no longer fit the code";
}

// A literal names a sprite when it starts as some sprites do, such as "icon_". One that ends in "_" or "/" is a stem.
TEST_F(Content, EverySpriteSoundTemplateAndLetterInTheCodeIsThere) {
    Resources& resources = Resources::Get();
    const nlohmann::json index = resources.LoadJson("sprites").value();
    std::set<std::string> spriteFamilies;
    for (const char* kind : {"sprites", "textures"}) {
        // "fish_sardine" gives the family "fish". A name without an underscore is its own family,
        // since substr() then takes all of it.
        for (const auto& [name, entry] : index.at(kind).items()) spriteFamilies.insert(name.substr(0, name.find('_')));
    }

    // Reads a literal as it is written, with escapes left undecoded, and does not run past the end
    // of a line. The raw string has the delimiter "re" because the pattern itself contains a
    // parenthesis followed by a quote.
    const RE2 quoted(R"re("((?:[^"\\\n]|\\.)*)")re");
    // Needs something after each underscore, so the stem "icon_" does not match. In the same way
    // templatePath must end in a word character, which leaves out "Prefabs/Fish/".
    const RE2 assetName(R"(([a-z]+)(?:_[a-z0-9]+)+)");
    const RE2 emoji(R"([\x{1F300}-\x{1FAFF}])");
    const RE2 templatePath(R"(Prefabs/[\w/]*\w)");
    for (const auto& [path, source] : GameSources()) {
        SCOPED_TRACE(path);
        for (const std::string& literal : Matches(source, quoted)) {
            // Only notifications have emoji, and the system draws those.
            if (!RE2::PartialMatch(literal, emoji)) ExpectGlyphs(literal, true);
            // Declared afresh for each literal: it stays empty when the pattern does not match,
            // and must not keep the family of the literal before. A path such as
            // "Prefabs/Font/font_main" would also fit templatePath, so the branches below test for
            // fonts before templates.
            std::string family;
            RE2::FullMatch(literal, assetName, &family);
            if (family == "sound" || family == "music") {
                EXPECT_TRUE(KyAudioManager::Instance().Object().FindChild(literal)) << literal << " is never loaded";
            } else if (spriteFamilies.contains(family)) {
                ExpectSprite(literal);
            } else if (literal.starts_with(KyLocalization::FONT_PREFAB_PATH)) {
                EXPECT_TRUE(literal.ends_with('/') || resources.LoadFont(literal)) << literal;
            } else if (RE2::FullMatch(literal, templatePath)) {
                EXPECT_TRUE(resources.LoadTemplate(literal)) << literal;
            }
        }
    }
}

// Stands apart from Content because the language has to be set before Boot(), which Content
// already calls in SetUp().
class BannerMark : public GameTest, public testing::WithParamInterface<const char*> {};

TEST_P(BannerMark, IsOneLineThatCanBeRead) {
    devices.system.language = GetParam();
    Boot();
    // Built without the inactive shelf as parent, so that the banner is live and Step() can run it
    // before its label is read.
    GameObject& banner = Resources::Get().LoadTemplate("Prefabs/Services/HouseBanner")->Instantiate();
    Step();
    const Label& mark = *banner.FindDescendant("Mark")->Get<Label>();
    // The string_view makes this a comparison of the letters. Two plain char pointers would be
    // compared by address.
    EXPECT_EQ(mark.Text(), GetParam() == std::string_view("vi") ? "Quảng cáo mẫu" : "Sample ad");
    EXPECT_EQ(mark.Layout().lines.size(), 1u);
    // The font may be shrunk to fit the mark on its one line, but not below 14.
    EXPECT_GE(mark.FittedFontSize(), 14);
}

INSTANTIATE_TEST_SUITE_P(InEitherLanguage, BannerMark, testing::Values("en", "vi"));

}  // namespace
}  // namespace sb::test
