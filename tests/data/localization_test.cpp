/*
 * Follows a localized text from the string table to the label that shows it, and a font to the one
 * that stands in for it. The language of the texts comes from a flag that a callback reports for
 * as long as its owner lives. The locale set on KyLocalization picks the fonts and makes active
 * labels take their text again. The string table is overridden before the component is added, so
 * that the test's rows are the ones read.
 */
#include "data/localization.h"

#include "data/config_manager.h"
#include "engine/render/font.h"
#include "engine/ui/label.h"
#include "support/engine_test.h"

namespace sb {
namespace {

using Language = KyLocalization::Language;

class LocalizationTest : public test::EngineTest {
protected:
    LocalizationTest() {
        devices.files.overrides["Config/ConfigString.tsv"] =
            "header\n1\tplay\tPlay\tChơi\t玩\t\n\n2\tlines\t\\nOne\\n\\nTwo\\n\t\\n\t\t\n";
        // Members are set up before this body runs, so flagOwner already exists. The callback
        // reads isVietnamese anew, which lets a test switch language by assigning it.
        KyLocalization::FollowVietnameseFlag(flagOwner, [this] { return isVietnamese; });
    }
    // The font slot is static and would otherwise carry its rows into the next test.
    ~LocalizationTest() override { ConfigManager::configFont.reset(); }

    static KyLocalization& AddLocalization() { return GameObject::Create("Localization").Add<KyLocalization>(); }

    static Label& AddLabel(int id) {
        GameObject& object = GameObject::Create("Label");
        Label& label = object.Add<Label>();
        // The text is set before the component that may replace it at once, so "untouched" means
        // that nothing has filled the label.
        label.SetText("untouched");
        object.Add<KyUILabelStringID>(id);
        return label;
    }

    Component& flagOwner = GameObject::Create("System").Add<GComponent>();
    bool isVietnamese = false;
};

TEST_F(LocalizationTest, TextsFollowTheFlagAndNotTheLocale) {
    AddLocalization().SetLocale(Language::Vietnamese);
    EXPECT_EQ(Text(1), "Play");
    // The cell has escaped line breaks at both ends and two in the middle. Those at the ends go
    // and the two become one.
    EXPECT_EQ(Text(2), "One\nTwo");
    // An id without a row is shown in brackets.
    EXPECT_EQ(Text(3), "(3)");

    isVietnamese = true;
    EXPECT_EQ(Text(1), "Chơi");
    // A text made of nothing but a line break comes out empty.
    EXPECT_EQ(Text(2), "");

    // With its owner gone the flag is no longer followed, and English returns although
    // isVietnamese is still true.
    flagOwner.DestroyImmediate();
    EXPECT_EQ(Text(1), "Play");
}

TEST_F(LocalizationTest, ABrokenTableIsLoggedAndEveryTextSaysSo) {
    // The row has too few cells, so the load fails and every text becomes the error marker instead
    // of an id.
    devices.files.overrides["Config/ConfigString.tsv"] = "header\n1\tplay\tPlay\n";
    AddLocalization().LoadDataString();
    EXPECT_EQ(Logged("Load Config [ConfigString] Error = line 2"), 1);
    EXPECT_EQ(Text(1), "@error: config not loaded@");
}

// A text is filled in by the game's own code, never read as a format: a place that its callers do not fill, or a brace
// in any other form, has the row's other language shown in its stead, or its id where both are faulty.
TEST_F(LocalizationTest, TextsWithPlacesThatTheGameDoesNotFillGiveWay) {
    // Both places of 10005 are filled, in either order. The English of 10007 has a width in its
    // braces, so the Vietnamese stands in. Of 10017 the English wants a second value and the
    // Vietnamese has a stray brace, which leaves the id. Nothing is filled in text 1, so its
    // English "{0}" is a fault.
    devices.files.overrides["Config/ConfigString.tsv"] =
        "header\n10005\tpaid\t{0} and {1}\t{1} và {0}\t\t\n10007\tlucky\t{0:>50000000}\tTặng {0} xu\t\t\n"
        "10017\treward\t{1} gold\t}{0}\t\t\n1\tplain\tLevel {0}\tCấp\t\t\n";
    AddLocalization();
    EXPECT_EQ(Text(kPaymentDoneText, 3, 40), "3 and 40");
    EXPECT_EQ(Text(kLuckyGoldText, 7), "Tặng 7 xu");
    EXPECT_EQ(Text(kVideoRewardText, 7), "(10017)");
    EXPECT_EQ(Text(1), "Cấp");
    isVietnamese = true;
    EXPECT_EQ(Text(kPaymentDoneText, 3, 40), "40 và 3");
    EXPECT_EQ(Text(kVideoRewardText, 7), "(10017)");
    // The faults are 10007 and 1 in English and 10017 in both languages. Asking for 10017 twice
    // adds no more.
    EXPECT_EQ(Logged("gives way"), 4);
    EXPECT_EQ(Logged("the Vietnamese text of 10017 gives way to its id: the game fills no \"}\" in it"), 1);
    EXPECT_EQ(Logged("the English text of 1 gives way to the Vietnamese: the game fills no \"{0}\" in it"), 1);

    // What was not checked is still only filled, never formatted.
    const std::array<std::string, 1> value{"7"};
    // Only a plain {0} is replaced. A place without a value, one with a format and a lone brace
    // are copied as they stand.
    EXPECT_EQ(FillText("{0}{1}{0:>9}{", value), "7{1}{0:>9}{");
}

TEST_F(LocalizationTest, LabelsTakeTheirTextWhenEnabledAndWhenTheLocaleIsSet) {
    // This label was enabled while there was no localization, so it keeps its text until
    // SetLocale. The hidden one took "Play" when it was added and misses SetLocale while inactive,
    // so it catches up when it is enabled.
    Label& early = AddLabel(1);
    KyLocalization& localization = AddLocalization();
    Label& hidden = AddLabel(1);
    hidden.Object().SetActive(false);
    EXPECT_EQ(early.Text(), "untouched");

    isVietnamese = true;
    localization.SetLocale(Language::English);
    EXPECT_EQ(early.Text(), "Chơi");
    EXPECT_EQ(hidden.Text(), "Play");
    hidden.Object().SetActive(true);
    EXPECT_EQ(hidden.Text(), "Chơi");
}

TEST_F(LocalizationTest, TheLocaleSwapsTheFontsThatExist) {
    expectsMissingAssets = true;
    ConfigManager::configFont = std::make_unique<ConfigFont>();
    // After the font's name come the fonts for English, Vietnamese and Chinese. The first row
    // names a font that is never registered, and so does the Vietnamese cell of "main".
    ConfigManager::configFont->LoadFromString("header\nabsent\tlatin\tlatin\than\nmain\tlatin\tabsent\than\n");
    Font& main = engine->resources.RegisterFont("Prefabs/Font/main", {});
    Font& latin = engine->resources.RegisterFont("Prefabs/Font/latin", {});
    Font& han = engine->resources.RegisterFont("Prefabs/Font/han", {});
    KyLocalization& localization = AddLocalization();
    localization.LoadFonts();

    localization.SetLocale("汉语");
    EXPECT_EQ(&main.Resolved(), &han);
    // The language does change, but its font does not exist, so the one in use stays.
    localization.SetLocale("Tiếng Việt");
    EXPECT_EQ(localization.CurrLang(), Language::Vietnamese);
    EXPECT_EQ(&main.Resolved(), &han);
    // Chinese is known by its own name, "汉语". This word is not, and leads to the first font of the
    // row.
    localization.SetLocale("Chinese");
    EXPECT_EQ(&main.Resolved(), &latin);
}

}  // namespace
}  // namespace sb
