// The game on a copy of its baked assets in which one file has been damaged, as by a modder or a broken install: the
// fault is named once in the log, what it spoils is left out, and play goes on.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/config_manager.h"
#include "gameplay/fish/fish_manager.h"
#include "shell/scenes.h"
#include "support/game_test.h"
#include "support/sandbox.h"

namespace sb {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Damage = std::function<std::string(std::string)>;

// Applies a JSON patch to the file.
Damage Patch(std::string_view patch) {
    // The patch is parsed here, while kCases is being set up, so a malformed one stops the program
    // before any test runs. It is applied later, to the file's content. A replace or remove whose
    // path is not in the file throws, so a case cannot quietly run on an undamaged asset after the
    // asset's layout has changed.
    return
        [patch = Json::parse(patch)](const std::string& content) { return Json::parse(content).patch(patch).dump(); };
}

// Replaces the first occurrence of a text, which must be there.
Damage Replace(std::string from, std::string to) {
    // The texts are captured by value, because the Damage is called long after the arguments are
    // gone. Most callers put the tabs into the text, as in "\t20\t", so that a whole cell is
    // matched and not part of a longer number.
    return [from, to](std::string content) {
        const std::size_t at = content.find(from);
        if (at == std::string::npos) throw std::invalid_argument("the file does not hold " + from);
        return content.replace(at, from.size(), to);
    };
}

// Keeps the header line of a table, and none of its rows.
Damage HeaderAlone() {
    // The 1 keeps the line break with the header. For a file without a line break, find() gives
    // npos, the sum wraps round to 0, and the result is empty.
    return [](const std::string& content) { return content.substr(0, content.find('\n') + 1); };
}

// Sets a column of a table, in its row of that number from 1, or in every row.
Damage Cell(std::string column, std::string value, int row = 0) {
    // Works in two passes: the header line is eaten up name by name to learn how many cells come
    // before the column, then the rows are copied with that cell exchanged. The header itself is
    // saved in changed before it is eaten.
    return [column, value, row](const std::string& content) {
        std::istringstream lines(content);
        std::string line;
        std::getline(lines, line);
        std::string changed = line + '\n';
        std::size_t place = 0;
        // Whole names are compared, so "price" does not stop at "bulletPrice". When no tab is
        // left, the last name has been tried as well, and a misspelt column throws instead of
        // leaving the table as it was.
        while (line.substr(0, line.find('\t')) != column) {
            if (line.find('\t') == std::string::npos) throw std::invalid_argument("the table has no column " + column);
            line.erase(0, line.find('\t') + 1);
            ++place;
        }
        for (int number = 1; std::getline(lines, line); ++number) {
            if (row == 0 || number == row) {
                std::size_t start = 0;
                // Each step moves start to just after the next tab. With place 2, the row
                // "7\tshark\t40" gives 8, the start of "40".
                for (std::size_t cell = 0; cell < place; ++cell) start = line.find('\t', start) + 1;
                // In the last column find() gives npos, and replace() then cuts the overlong
                // length down to the end of the line, so that column needs no case of its own.
                line.replace(start, line.find('\t', start) - start, value);
            }
            // Each row is written with a line break, even if the file's last row had none.
            changed += line + '\n';
        }
        return changed;
    };
}

// Gives the formation so many copies of its first slot.
Damage Slots(std::size_t count) {
    return [count](const std::string& content) {
        Json formation = Json::parse(content);
        // The parentheses matter: Json(count, value) makes an array of count copies, while braces
        // would make an array of two entries, the number and the slot. Copies of a real slot keep
        // each entry well formed, so that their number is the one thing wrong.
        formation["slots"] = Json(count, formation.at("slots").at(0));
        return formation.dump();
    };
}

// Makes a PNG file's header give another width and height.
Damage PictureSize(std::uint32_t width, std::uint32_t height) {
    return [=](std::string content) {
        // A PNG file begins with 8 bytes of signature and 8 of chunk length and type, so the width
        // is at byte 16 and the height at byte 20, each in four bytes with the highest first. 4096
        // becomes 00 00 10 00. The chunk's checksum and the pixels stay as they were, so the file
        // only claims the new size. A file too short for a header makes at() throw.
        for (int byte = 0; byte < 4; ++byte) {
            content.at(16 + byte) = static_cast<char>(width >> (24 - 8 * byte));
            content.at(20 + byte) = static_cast<char>(height >> (24 - 8 * byte));
        }
        return content;
    };
}

// The file still exists afterwards, with no bytes in it, which is a different fault from a file
// that cannot be found.
std::string Empty(const std::string&) {
    return {};
}

// A font of bitmaps alone, which the font library reads but cannot scale.
constexpr char kBitmapFont[] = R"(STARTFONT 2.1
FONT -misc-tiny-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 8 8 0 0
STARTPROPERTIES 2
FONT_ASCENT 8
FONT_DESCENT 0
ENDPROPERTIES
CHARS 2
STARTCHAR A
ENCODING 65
SWIDTH 1000 0
DWIDTH 8 0
BBX 8 8 0 0
BITMAP
FF
81
81
FF
81
81
81
81
ENDCHAR
STARTCHAR space
ENCODING 32
SWIDTH 1000 0
DWIDTH 8 0
BBX 8 8 0 0
BITMAP
00
00
00
00
00
00
00
00
ENDCHAR
ENDFONT
)";

// Decides which checks the test makes after the damage. CannotStart has two ways through it: a
// fault in the sprite index is found before Boot(), and fonts that cannot be read are found after
// it.
enum class Outcome {
    Plays,        // the table fills with fish and stays in the scene
    TurnsAway,    // a message box says that the scene cannot be played, and its button leads back to the main menu
    CannotStart,  // the game does not start, and the box that says why names the file
};

// One kind of damage and what must come of it. The fixture reads the files and the damage, and the
// test reads the rest.
struct Case {
    // Becomes the end of the test's name, so it must be unique and hold just letters, digits and
    // underscores, as GoogleTest demands.
    const char* name;
    // A path from the root of the assets. Where unreadable fonts keep the game from starting, this
    // is also the file that the reported fault has to name.
    const char* file;
    // Gets the content of the file and returns what is written in its place. It is called once for
    // each damaged file.
    Damage damage;
    // The main menu's button that leads to the table. The cases of a broken sprite index leave it
    // empty, since they end before there is a menu to click.
    const char* modeButton;
    Outcome outcome;
    // The line that the log holds once.
    const char* logged;
    // Files that take the same damage.
    std::vector<const char*> alsoDamaged = {};
};

// GoogleTest finds this by the type's namespace when it prints a parameter. Without it, a failure
// would show the struct as raw bytes.
void PrintTo(const Case& damage, std::ostream* out) {
    *out << damage.name;
}

const Case kCases[] = {
    {"FishWithoutCapsules", "Prefabs/Fish/fish_sardine.json",
     Patch(R"([{"op": "replace", "path": "/capsules", "value": []}])"), "SingleModeBtn", Outcome::Plays,
     "Prefabs/Fish/fish_sardine.json is left out: it has no capsules"},
    {"CapsuleOfNegativeRadius", "Prefabs/Fish/fish_sardine.json",
     Patch(R"([{"op": "replace", "path": "/capsules/0/radius", "value": -0.21}])"), "SingleModeBtn", Outcome::Plays,
     "Prefabs/Fish/fish_sardine.json is left out: the radius of its capsule \"body\" is below 0"},
    {"SpeedPastWhatAFloatHolds", "Prefabs/Fish/fish_sardine.json",
     Patch(R"([{"op": "replace", "path": "/speed", "value": 1e39}])"), "SingleModeBtn", Outcome::Plays,
     "Prefabs/Fish/fish_sardine.json is left out: a number is out of range"},
    {"FormationWithoutSlots", "Prefabs/FishGroup/sardine_shoal.json",
     Patch(R"([{"op": "replace", "path": "/slots", "value": []}])"), "SingleModeBtn", Outcome::Plays,
     "Prefabs/FishGroup/sardine_shoal.json is left out: it has no slots"},
    {"RouteWithoutNodes", "ScriptableObjects/Routes/CoralGarden.json",
     Patch(R"([{"op": "replace", "path": "/routes/0/nodes", "value": []}])"), "SingleModeBtn", Outcome::Plays,
     "ScriptableObjects/Routes/CoralGarden.json: route 1 is left out: it has fewer than two nodes"},
    {"RouteOfOneNode", "ScriptableObjects/Routes/CoralGarden.json",
     Patch(R"([{"op": "replace", "path": "/routes/0/nodes", "value": [[18, 0.5]]}])"), "SingleModeBtn", Outcome::Plays,
     "ScriptableObjects/Routes/CoralGarden.json: route 1 is left out: it has fewer than two nodes"},
    {"RouteInOnePlace", "ScriptableObjects/Routes/CoralGarden.json",
     Patch(R"([{"op": "replace", "path": "/routes/0/nodes", "value": [[3, 1], [3, 1], [3, 1]]}])"), "SingleModeBtn",
     Outcome::Plays, "ScriptableObjects/Routes/CoralGarden.json: route 1 is left out: its nodes are all in one place"},
    {"RouteBeyondMeasure", "ScriptableObjects/Routes/CoralGarden.json",
     Patch(R"([{"op": "replace", "path": "/routes/0/nodes", "value": [[3e38, 0], [-3e38, 0], [3e38, 1]]}])"),
     "SingleModeBtn", Outcome::Plays,
     "ScriptableObjects/Routes/CoralGarden.json: route 1 is left out: it is too long to measure"},
    {"RouteOfAnUnknownFormation", "ScriptableObjects/Routes/CoralGarden.json",
     Patch(R"([{"op": "replace", "path": "/routes/0/group", "value": 999}])"), "SingleModeBtn", Outcome::Plays,
     "ScriptableObjects/Routes/CoralGarden.json: route 1 swims without a formation: there is no formation 999"},
    {"GunTableThatFailsToLoad", "Config/ConfigGun.tsv", Replace("\t20\t", "\tfast\t"), "SingleModeBtn",
     Outcome::TurnsAway, "Load Config [Config/ConfigGun] Error ="},
    {"FishTableThatFailsToLoad", "Config/ConfigFish.tsv", Replace("\t0.5\t", "\thalf\t"), "MultiModeBtn",
     Outcome::TurnsAway, "Load Config [Config/ConfigFish] Error ="},
    {"LevelTableThatFailsToLoad", "Config/ConfigLevel.tsv", Replace("\n", "\nbroken\n"), "MultiModeBtn",
     Outcome::TurnsAway, "Load Config [Config/ConfigLevel] Error ="},
    {"SeasonTableThatFailsToLoad", "Config/ConfigSeason.tsv", Replace("\t120\t", "\tlong\t"), "SingleModeBtn",
     Outcome::TurnsAway, "Load Config [Config/ConfigSeason] Error ="},
    {"GunTableOfAHeaderAlone", "Config/ConfigGun.tsv", HeaderAlone(), "SingleModeBtn", Outcome::TurnsAway,
     "Load Config [Config/ConfigGun] Error = there is no gun 1"},
    {"FishTableOfAHeaderAlone", "Config/ConfigFish.tsv", HeaderAlone(), "MultiModeBtn", Outcome::TurnsAway,
     "Load Config [Config/ConfigFish] Error = there is no fish"},
    {"LevelTableOfAHeaderAlone", "Config/ConfigLevel.tsv", HeaderAlone(), "SingleModeBtn", Outcome::TurnsAway,
     "Load Config [Config/ConfigLevel] Error = there is no level 1"},
    {"SeasonTableOfAHeaderAlone", "Config/ConfigSeason.tsv", HeaderAlone(), "MultiModeBtn", Outcome::TurnsAway,
     "Load Config [Config/ConfigSeason] Error = there is no normal season"},
    {"GunTableWithoutASpecialGun", "Config/ConfigGun.tsv", Cell("id", "104", 12), "SingleModeBtn", Outcome::TurnsAway,
     "Load Config [Config/ConfigGun] Error = there is no gun 102"},
    {"GunOfNoBulletSpeed", "Config/ConfigGun.tsv", Cell("bulletSpeed", "0", 2), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigGun.tsv: line 3 is left out: bulletSpeed is 0, which is below 0.1"},
    {"FishOfThePriceOfAllGold", "Config/ConfigFish.tsv", Cell("price", "2147483647", 1), "SingleModeBtn",
     Outcome::Plays, "Config/ConfigFish.tsv: line 2 is left out: price is 2147483647, which is above 1000000"},
    {"FishOfNegativePrice", "Config/ConfigFish.tsv", Cell("price", "-3", 2), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigFish.tsv: line 3 is left out: price is -3, which is below 1"},
    {"FishThatNoShotKills", "Config/ConfigFish.tsv", Cell("rate", "0", 3), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigFish.tsv: line 4 is left out: rate is 0, which is below 0.0001"},
    {"FreeNormalGun", "Config/ConfigGun.tsv", Cell("bulletPrice", "0", 3), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigGun.tsv: line 4 is left out: it is a normal gun, and its bulletPrice is 0, which is below 1"},
    {"GunOfNegativePrice", "Config/ConfigGun.tsv", Cell("bulletPrice", "-4", 4), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigGun.tsv: line 5 is left out: bulletPrice is -4, which is below 0"},
    {"GunTwice", "Config/ConfigGun.tsv", Cell("id", "1", 2), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigGun.tsv: line 3 is left out: there is a gun 1 before it"},
    {"LevelsWithoutExperience", "Config/ConfigLevel.tsv",
     [](const std::string& content) { return Cell("accountXP", "0")(Cell("xpPerLevel", "0")(content)); },
     "SingleModeBtn", Outcome::TurnsAway, "Load Config [Config/ConfigLevel] Error = there is no level 1"},
    {"LevelOfNoExperience", "Config/ConfigLevel.tsv", Cell("xpPerLevel", "0", 5), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigLevel.tsv: line 6 is left out: xpPerLevel is 0, which is below 1"},
    {"LevelsThatBeginAtNoExperience", "Config/ConfigLevel.tsv", Cell("accountXP", "0"), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigLevel.tsv: line 3 is left out: level 2 begins at 0 experience, no more than level 1"},
    {"PackOfNegativeGold", "Config/ConfigShop.tsv", Cell("gold", "-6000", 2), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigShop.tsv: line 3 is left out: gold is -6000, which is below 1"},
    {"PackOfNegativeBonus", "Config/ConfigShop.tsv", Cell("bonus", "-900", 2), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigShop.tsv: line 3 is left out: bonus is -900, which is below 0"},
    {"QuestOfNoTarget", "Config/ConfigQuest.tsv", Cell("param1", "0", 13), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigQuest.tsv: line 14 is left out: param1 is 0, which is below 1"},
    {"FontWithoutOutlines", "fonts/Lato-Black.ttf", [](const std::string&) { return std::string(kBitmapFont); },
     "SingleModeBtn", Outcome::Plays, "Missing asset: fonts/Lato-Black.ttf"},
    {"ClipOfNoFrames", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/sprites/fish_sardine/clips/0/count", "value": 0}])"), "SingleModeBtn",
     Outcome::Plays, "sprites.json: the sprite fish_sardine is left out: its clip \"swim\" has no frames"},
    {"ClipPastItsFrames", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/sprites/fish_sardine/clips/1/first", "value": 15}])"), "SingleModeBtn",
     Outcome::Plays, "sprites.json: the sprite fish_sardine is left out: its clip \"dead\" runs past its 18 frames"},
    {"ClipPastAnyFrameRate", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/sprites/fish_sardine/clips/0/fps", "value": 3e38}])"), "SingleModeBtn",
     Outcome::Plays, "sprites.json: the sprite fish_sardine is left out: its clip \"swim\" runs past any frame rate"},
    {"FrameOutsideItsAtlas", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/sprites/fish_sardine/frames/3/1", "value": 1350}])"), "SingleModeBtn",
     Outcome::Plays,
     "sprites.json: the sprite fish_sardine is left out: its frame 3 lies outside page 2 of the atlas creatures"},
    {"HoleWiderThanItsSprite", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/sprites/power_arc/clearMiddle", "value": 90}])"), "SingleModeBtn",
     Outcome::Plays, "sprites.json: the sprite power_arc is left out: its clear middle reaches past its edges"},
    {"SpritePastAnyPicture", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/sprites/fish_sardine/size", "value": [3e38, 3e38]}])"), "SingleModeBtn",
     Outcome::Plays, "sprites.json: the sprite fish_sardine is left out: it is larger than any picture"},
    {"SpriteWithoutFrames", "sprites.json", Patch(R"([{"op": "remove", "path": "/sprites/fish_sardine/frames"}])"),
     "SingleModeBtn", Outcome::Plays, "sprites.json: the sprite fish_sardine is left out: it has no \"frames\""},
    {"AtlasOfAnotherSize", "sprites.json",
     Patch(R"([{"op": "replace", "path": "/atlases/table/0", "value": [1364, 1200]}])"), "SingleModeBtn",
     Outcome::Plays,
     "sprites.json: page 0 of the atlas table is left out, with its sprites: atlases/table/0@1.png is 1364 × 1166, not "
     "1364 × 1200"},
    {"EmptySpriteIndex", "sprites.json", [](const std::string&) { return std::string(); }, "", Outcome::CannotStart,
     "sprites.json is empty"},
    {"SpriteIndexOfNoSprites", "sprites.json", Patch(R"([{"op": "replace", "path": "/sprites", "value": {}},
               {"op": "replace", "path": "/textures", "value": {}}])"),
     "", Outcome::CannotStart, "sprites.json names no picture"},
    {"FormationOfManyMembers", "Prefabs/FishGroup/sardine_shoal.json", Slots(5'000), "SingleModeBtn", Outcome::Plays,
     "Prefabs/FishGroup/sardine_shoal.json is left out: it has 5000 slots, more than the 256 that a table can show"},
    {"FormationTooLargeToRead", "Prefabs/FishGroup/sardine_shoal.json", Slots(100'000), "SingleModeBtn", Outcome::Plays,
     "Prefabs/FishGroup/sardine_shoal.json is left out: it is larger than 262144 bytes"},
    {"TextOfAnEndlessWidth", "Config/ConfigString.tsv",
     Replace("It's your lucky day! Here is a gift of {0} gold.", "{0:>2000000000}"), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigString.tsv: the English text of 10007 gives way to the Vietnamese: the game fills no "
     "\"{0:>2000000000}\" in it"},
    {"TextOfAValueNotGiven", "Config/ConfigString.tsv", Replace("You have received {0} gold.", "{5}"), "SingleModeBtn",
     Outcome::Plays,
     "Config/ConfigString.tsv: the English text of 10017 gives way to the Vietnamese: the game fills no \"{5}\" in it"},
    {"TextsOfAnOpenBrace", "Config/ConfigString.tsv",
     Replace("{0} gold.\tCảm ơn bạn đã xem! Bạn nhận được {0} xu.", "{ gold.\t{ xu."), "SingleModeBtn", Outcome::Plays,
     "Config/ConfigString.tsv: the Vietnamese text of 10017 gives way to its id: the game fills no \"{\" in it"},
    {"TextOfAMegabyte", "Config/ConfigString.tsv", Replace("\tSingle Play\t", '\t' + std::string(1 << 20, 'W') + '\t'),
     "SingleModeBtn", Outcome::Plays,
     "Config/ConfigString.tsv: the English text of 20000 gives way to the Vietnamese: it is 1048576 bytes long, more "
     "than 1024"},
    {"TextureOfAnotherSize", "textures/sea_single@1.png", PictureSize(4096, 4096), "SingleModeBtn", Outcome::Plays,
     "sprites.json: the texture sea_single is left out: textures/sea_single@1.png is 4096 × 4096, not 1280 × 720"},
    {"LargerTextureOfAnotherSize", "textures/sea_single@1.5.png", PictureSize(4096, 4096), "SingleModeBtn",
     Outcome::Plays,
     "sprites.json: the texture sea_single is left out: textures/sea_single@1.5.png is 4096 × 4096, not 1920 × 1080"},
    {"EveryFontFileEmpty",
     "fonts/Lato-Black.ttf",
     Empty,
     "SingleModeBtn",
     Outcome::CannotStart,
     "Missing asset: fonts/Lato-Black.ttf",
     {"fonts/Lato-Bold.ttf", "fonts/wqy-microhei.ttc"}},
};

// Prepares the damaged copy in its constructor, so that it is in place before the test body asks
// for the sprite index or calls Boot(). The base fixture is built first, which is why devices can
// be pointed at the copy here.
class DamagedAssets : public test::GameTest, public testing::WithParamInterface<Case> {
protected:
    DamagedAssets() {
        // The fixture otherwise fails a test that missed an asset, and here assets are missed on
        // purpose.
        expectsMissingAssets = true;
        // Hard links spare copying the content of all the assets for each case. In return, a file
        // in the copy is the same file on disk as the baked one until it is replaced, and both
        // folders must be on one file system, or the copy throws.
        fs::copy(SEABRAWL_BAKED_ASSETS, copy_.Path(),
                 fs::copy_options::recursive | fs::copy_options::create_hard_links);
        const Case& damage = GetParam();
        // A copy of the list, since the parameter is constant and the main file has to be added to
        // it.
        std::vector<const char*> files = damage.alsoDamaged;
        files.push_back(damage.file);
        for (const char* file : files) {
            const std::string content = copy_.Read(file);
            // The link has to go before the new content is written. Writing through it would
            // change the baked asset itself, and with it each later test. The content is read
            // first, because after this line the copy no longer has the file.
            fs::remove(copy_.File(file));
            // If the damage does not fit the file it throws here, and GoogleTest reports the case
            // as failed before its body runs.
            copy_.Write(file, damage.damage(content));
        }
        devices.files.root = copy_.Path();
        // Tables left by an earlier test would otherwise still be there, and could stand in for
        // the damaged ones.
        ForgetTables();
    }
    // The second call looks the other way: it drops the tables read from this copy, also when the
    // test has failed or returned early.
    ~DamagedAssets() override { ForgetTables(); }

    // They outlive an engine, and would carry the damage into the next test.
    static void ForgetTables() {
        // A table left off this list would keep its rows from one case to the next, so one that is
        // added to ConfigManager has to be added here too. The pointers are empty from here until
        // the tables are loaded again.
        ConfigManager::configGun.reset();
        ConfigManager::configFish.reset();
        ConfigManager::configFishGroup.reset();
        ConfigManager::configLevel.reset();
        ConfigManager::configRouteDesign.reset();
        ConfigManager::configSeason.reset();
        ConfigManager::configPayPort.reset();
        ConfigManager::configPayPortBuild.reset();
        ConfigManager::configQuest.reset();
        ConfigManager::configPowerup.reset();
        ConfigManager::configCardType.reset();
        ConfigManager::configCard.reset();
        ConfigManager::configShop.reset();
        ConfigManager::configFont.reset();
    }

private:
    // Members are made before the constructor's body, so the folder is there to be filled. It is
    // destroyed after ForgetTables() has run in the destructor, and before the base fixture.
    test::TempFolder copy_;
};

TEST_P(DamagedAssets, AreNamedInTheLogAndLeftOutAndPlayGoesOn) {
    const Case& damage = GetParam();
    // As the game checks them: the index of pictures before it starts, the fonts once it has.
    if (damage.outcome == Outcome::CannotStart) {
        // When the index has a fault the test ends here without Boot(), and the whole text must
        // match. The case of the empty fonts has a sound index, so it gets no fault here and goes
        // on to the checks after Boot().
        if (const std::optional<std::string> fault = engine->resources.SpriteIndexFault()) {
            EXPECT_EQ(*fault, damage.logged);
            return;
        }
    }
    Boot();
    if (damage.outcome == Outcome::CannotStart) {
        // Holds both that a font is reported and that the report names the file. With all three
        // font files empty, it is the first of them that has to be named.
        EXPECT_THAT(engine->resources.UnreadableFont(), testing::Optional(testing::HasSubstr(damage.file)));
        EXPECT_EQ(Logged(damage.logged), 1) << damage.logged;
        return;
    }
    // One bad font file is not enough to stop the game. FontWithoutOutlines logs its file as
    // missing and still has to get past this line, with the other fonts left to draw the text.
    EXPECT_EQ(engine->resources.UnreadableFont(), std::nullopt);
    Click(damage.modeButton);
    WaitForTransition();
    if (damage.outcome == Outcome::Plays) {
        // A table that turned the player away would have led back to the menu.
        EXPECT_NE(Scene(), KyScenes::MainMenu);
        // Drawn, since that is where a frame of a clip is chosen.
        for (int second = 0; second < 45; ++second) {
            // Forty-five rounds with a draw in each, so that fish have time to come and clips are
            // asked for their frames at many different moments. A fault in a clip's frame count or
            // rate would show here and not while loading.
            Wait(1);
            engine->Draw();
        }
        // Fish must still come when the damaged one, its formation or its route is left out, so a
        // table that merely stays open and empty fails.
        EXPECT_GT(KyFishManager::Instance().GetActiveFishes().Count(), 0);
        EXPECT_FALSE(IsVisible("UIMessageDialog"));
    } else {
        // An ASSERT, since the steps below read the box and click its button.
        ASSERT_TRUE(WaitUntil([] { return IsVisible("UIMessageDialog"); })) << "no message box";
        EXPECT_EQ(TextAt("UIMessageDialog/messageText"),
                  "Some of the game's files are damaged, so no table can be played. Installing the game again mends "
                  "them.");
        Click("UIMessageDialog/Btn01");
        WaitForTransition();
        EXPECT_EQ(Scene(), KyScenes::MainMenu);
        // Tries again from the menu, to show that the refusal holds and that the first one left
        // the game able to answer. Single play is used whichever mode the case began with, because
        // a damaged table closes both.
        Click("SingleModeBtn");
        WaitForTransition();
        EXPECT_TRUE(WaitUntil([] { return IsVisible("UIMessageDialog"); })) << "no message box the second time";
        // Two attempts and two boxes, but one line in the log: the reason is written the first
        // time and not repeated.
        EXPECT_EQ(Logged("No table can be played, since"), 1);
    }
    // Reached by the cases that play and by those that are turned away. Exactly one line is
    // wanted: 0 would mean that the fault went unnamed, and more that it is logged again with each
    // use, such as each fish that would have come or each try at a table.
    EXPECT_EQ(Logged(damage.logged), 1) << damage.logged;
}

// Names each test after its case, so that a failure reads as ".../RouteOfOneNode" and a filter can
// pick it out. By default the tests would be numbered, and the numbers would shift whenever a case
// is put in between.
INSTANTIATE_TEST_SUITE_P(EachFile, DamagedAssets, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace sb
