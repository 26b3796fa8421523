/*
 * Checks how the game's tables load, what a fault costs them and what their lookups answer. Some
 * tests go through the static loaders of ConfigManager, which fill shared slots. Others build a
 * table object and give it text or an asset path directly. An override has to be in place before
 * the loader that reads it is called. A fault met by a loader ends up in the captured log, while a
 * table that is used directly throws it to the test.
 */
#include "data/config_manager.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

namespace sb {
namespace {

// The slots outlive the engine, so those that a test fills with its own rows are emptied around it.
class ConfigManagerTest : public test::EngineTest {
protected:
    // The base class has made the engine before this body runs, and takes it down after the
    // destructor below, so the slots are emptied while an engine exists.
    ConfigManagerTest() { EmptySlots(); }
    ~ConfigManagerTest() override { EmptySlots(); }

    static void EmptySlots() {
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

    void SetTable(const std::string& name, const std::string& rows) {
        devices.files.overrides["Config/" + name + ".tsv"] = "header\n" + rows;
    }
};

TEST_F(ConfigManagerTest, ABrokenTableIsLoggedOnceAndSparesItsBatch) {
    SetTable("ConfigLevel", "1\t100\t0\t0\t90\t2\t50\n2\tmany\t100\t0\t90\t3\t60\n");
    SetTable("ConfigShop", "gold.2000\t2000\t0\t0.99\t1.5\n");
    ConfigManager::Init2();
    // The log still holds a single entry after this second call, so a table that failed is not
    // reported again.
    ConfigManager::Init2();

    EXPECT_THAT(log, testing::ElementsAre("Load Config [Config/ConfigLevel] Error = line 3: xpPerLevel is \"many\", "
                                          "which is not an integer"));
    EXPECT_TRUE(ConfigManager::configLevel->IsEmpty());
    // After a failure the slot holds an empty table rather than null, and a lookup in it throws.
    EXPECT_THROW(ConfigManager::configLevel->GetLevel(1), std::logic_error);
    EXPECT_EQ(ConfigManager::configShop->GetShop("gold.2000")->dayOff, 1.5f);
}

TEST_F(ConfigManagerTest, EachRouteDesignReplacesTheLast) {
    // Of the parts of "12;;x; 7", the empty one and the "x" are passed over and the blank before 7
    // is ignored, which leaves 12 and 7.
    SetTable("Design", "1.5\t12;;x; 7\n");
    ConfigManager::LoadRouteDesignConfig("Design");
    EXPECT_EQ(ConfigManager::configRouteDesign->Records().at(0).GetFishRoutes(), (std::vector{12, 7}));

    expectsMissingAssets = true;
    // A design that cannot be found still replaces the earlier one, here with an empty table.
    ConfigManager::LoadRouteDesignConfig("Nothing");
    EXPECT_TRUE(ConfigManager::configRouteDesign->IsEmpty());
    EXPECT_EQ(Logged("Load Config [Config/Nothing] Error = Asset data is invalid"), 1);
}

TEST_F(ConfigManagerTest, FishRatesGoToTheirGuns) {
    ConfigFish fish;
    // The last cell holds three rates, which go to 103, 101 and 102 in that order. Fish 1 has only
    // two, so it gets none and is logged. Fish 3 ends without rates although its first row is
    // whole, because its second row has "x" in that cell.
    fish.LoadFromString(
        "header\n1\tshort\t1\t2\t0.1;0.2\n2\twhole\t1\t2\t0.1;0.2;0.3\n3\tfirst\t1\t2\t1;1;1\n3\tagain\t1\t2\tx\n");
    EXPECT_EQ(fish.GetPowerupRates(1), nullptr);
    EXPECT_EQ(*fish.GetPowerupRates(2), (ConfigFish::Rates{{103, 0.1f}, {101, 0.2f}, {102, 0.3f}}));
    EXPECT_EQ(fish.GetPowerupRates(3), nullptr);
    EXPECT_EQ(Logged("fish 1"), 1);
}

TEST_F(ConfigManagerTest, TheLaterPowerupRowWins) {
    ConfigPowerup powerups;
    powerups.LoadFromString("header\n5\t100\n5\t200\n");
    EXPECT_EQ(powerups.GetGoldLimitForMultiplier(5), 200);
    // A multiplier without a row has no limit, which is given as the largest int.
    EXPECT_EQ(powerups.GetGoldLimitForMultiplier(4), std::numeric_limits<int>::max());
}

TEST_F(ConfigManagerTest, SomeTablesHaveRulesOfTheirOwn) {
    ConfigLevel levels;
    // The blank third cell and the empty fourth one both read as zero.
    levels.LoadFromString("header\n1\t250\t \t\t100\t2\t\n");
    EXPECT_EQ(levels.GetLevel(1)->accountXP, 0);
    EXPECT_EQ(levels.GetLevel(1)->gold, 0);

    // The fifth cell of a quest may be empty, but the sixth may not.
    EXPECT_NO_THROW(ConfigQuest().LoadFromString("header\n1\t0\t5\t1\t\t100\t1\t2\n"));
    EXPECT_ANY_THROW(ConfigQuest().LoadFromString("header\n1\t0\t5\t1\t60\t\t1\t2\n"));
    // Other tables skip a line that starts with slashes. A route text with nothing else after its
    // header is refused.
    EXPECT_ANY_THROW(ConfigRoute().LoadFromString("header\n// id\tname\tnodes\n"));

    ConfigFont fonts;
    // Blank lines are skipped here, and the last column takes the rest of its line, tab included.
    fonts.LoadFromString("header\n\n  \na\tb\tc\td\te\n");
    EXPECT_EQ(fonts.GetFontItem("a")->chn, "d\te");
}

// Every row of the game's own tables is in range, so none is left out.
TEST_F(ConfigManagerTest, TheGamesTablesLoadWhole) {
    ConfigManager::Init();
    EXPECT_THAT(log, testing::IsEmpty());
    EXPECT_TRUE(ConfigManager::configGun->IsLoaded() && ConfigManager::configFish->IsLoaded() &&
                ConfigManager::configLevel->IsLoaded() && ConfigManager::configSeason->IsLoaded());
    // These counts pin the shipped tables, so adding or removing a gun or a level means changing
    // them too.
    EXPECT_EQ(ConfigManager::configGun->Count(), 13);
    EXPECT_EQ(ConfigManager::configLevel->Count(), 50);
}

// A level that begins where the one below it does would raise a player two levels for one gain.
TEST_F(ConfigManagerTest, LevelsRiseInExperienceWhateverTheirOrder) {
    ConfigLevel levels;
    // Level 3 at 500 and level 1 at 0 are taken first. Level 2 at 500 is then refused, which
    // leaves its number free for the row at 200, as that lies between 0 and 500. Level 4 at 400
    // would begin below level 3.
    levels.LoadFromString(
        "header\n3\t300\t500\t\t100\t2\t\n1\t200\t0\t\t100\t2\t\n2\t300\t500\t\t100\t2\t\n"
        "2\t300\t200\t\t100\t2\t\n4\t300\t400\t\t100\t2\t\n");
    EXPECT_THAT(levels.TakeLeftOut(),
                testing::ElementsAre("line 4 is left out: level 2 begins at 500 experience, no less than level 3",
                                     "line 6 is left out: level 4 begins at 400 experience, no more than level 3"));
    EXPECT_EQ(levels.GetLevel(2)->accountXP, 200);
}

// The game would not notice a fault in these, as it never reads them.
TEST_F(ConfigManagerTest, ThePaymentTablesLoad) {
    // Nothing catches an exception on this path, so a malformed row fails the test by itself.
    ConfigPayPort().LoadFromAssetPath("Config/ConfigPayPort");
    ConfigPayPortBuild().LoadFromAssetPath("Config/ConfigPayPortBuild");
    ConfigCardType types;
    types.LoadFromAssetPath("Config/ConfigCardType");
    ConfigCard cards;
    cards.LoadFromAssetPath("Config/ConfigCard");
    // A card type without a single card is a fault in the data, even if both tables load.
    for (const ConfigCardTypeRecord& type : types) EXPECT_FALSE(cards.GetCardByType(type.id).empty()) << type.name;
}

TEST_F(ConfigManagerTest, EveryStringHasItsOwnIdAndBothLanguages) {
    ConfigString strings;
    strings.LoadFromAssetPath("Config/ConfigString");
    for (const ConfigStringItem& item : strings) {
        // A lookup gives one row for an id, so if two rows shared it, at least one of them would
        // not get its own address back.
        EXPECT_EQ(strings.GetStringItem(item.id), &item) << item.id << " is there twice";
        EXPECT_FALSE(item.en.empty() || item.vn.empty()) << item.id;
    }
}

}  // namespace
}  // namespace sb
