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
        KyLocalization::FollowVietnameseFlag(flagOwner, [this] { return isVietnamese; });
    }
    ~LocalizationTest() override { ConfigManager::configFont.reset(); }

    static KyLocalization& AddLocalization() { return GameObject::Create("Localization").Add<KyLocalization>(); }

    static Label& AddLabel(int id) {
        GameObject& object = GameObject::Create("Label");
        Label& label = object.Add<Label>();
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
    EXPECT_EQ(Text(2), "One\nTwo");
    EXPECT_EQ(Text(3), "(3)");

    isVietnamese = true;
    EXPECT_EQ(Text(1), "Chơi");
    EXPECT_EQ(Text(2), "");

    flagOwner.DestroyImmediate();
    EXPECT_EQ(Text(1), "Play");
}

TEST_F(LocalizationTest, ABrokenTableIsLoggedAndEveryTextSaysSo) {
    devices.files.overrides["Config/ConfigString.tsv"] = "header\n1\tplay\tPlay\n";
    AddLocalization().LoadDataString();
    EXPECT_EQ(Logged("Load Config [ConfigString] Error = line 2"), 1);
    EXPECT_EQ(Text(1), "@error: config not loaded@");
}

TEST_F(LocalizationTest, LabelsTakeTheirTextWhenEnabledAndWhenTheLocaleIsSet) {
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
    ConfigManager::configFont->LoadFromString("header\nabsent\tlatin\tlatin\than\nmain\tlatin\tabsent\than\n");
    Font& main = engine->resources.RegisterFont("Prefabs/Font/main", {});
    Font& latin = engine->resources.RegisterFont("Prefabs/Font/latin", {});
    Font& han = engine->resources.RegisterFont("Prefabs/Font/han", {});
    KyLocalization& localization = AddLocalization();
    localization.LoadFonts();

    localization.SetLocale("汉语");
    EXPECT_EQ(&main.Resolved(), &han);
    localization.SetLocale("Tiếng Việt");
    EXPECT_EQ(localization.CurrLang(), Language::Vietnamese);
    EXPECT_EQ(&main.Resolved(), &han);
    localization.SetLocale("Chinese");
    EXPECT_EQ(&main.Resolved(), &latin);
}

}  // namespace
}  // namespace sb
