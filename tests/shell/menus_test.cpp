/*
 * Drives the menus, the help, the notices and the native dialogs by taps, drags and the Back key,
 * and reads the outcome from what is visible, open or written on the screen. The Menus fixture
 * boots to a real table or to a bare scene with only a menu, and its gesture helpers wait so that
 * slides and snaps have ended before a test looks. PriceGrid builds on it and repeats one test
 * with extra fish in the table, using geometry helpers that work out where a card lies and which
 * panels clip it.
 */
#include <algorithm>

#include "data/config_manager.h"
#include "engine/physics/collider.h"
#include "gameplay/effects/spoof.h"
#include "meta/free_gold/gift_dialogs.h"
#include "profile/player_profile.h"
#include "scenes/common/game_menu.h"
#include "scenes/common/gui.h"
#include "scenes/common/theme.h"
#include "shell/native_dialog.h"
#include "shell/scenes.h"
#include "shell/system.h"
#include "support/game_test.h"
#include "ui/menus/help_dialog.h"
#include "ui/menus/main_menu_panel.h"
#include "ui/notices/notices.h"

namespace sb {
namespace {

using Kind = InputEvent::Kind;

class Menus : public test::GameTest {
protected:
    void BootToTable() {
        Boot();
        Enter(KyScenes::Single);
    }

    // A scene of that name with nothing but the menu, and a dialog in place of the shared table's summary.
    void BootToBare(const char* scene) {
        Boot();
        engine->world.RegisterScene(scene, [] {
            GuiManager& gui = AddGui();
            AddGameMenu(gui);
            gui.guiMultiSummary = AddDialog(gui, "UIAchieves");
        });
        engine->world.LoadScene(scene);
        // Lets the load take effect, so that a test's first click already meets the new scene.
        Step();
    }

    void PickFromMenu(const char* item) {
        Click("SettingBtn");
        Wait(0.3);
        Click(item);
        Wait(0.5);
    }

    // The key stays down for half a second of frames before its release is sent, so a handler that
    // answered to the held state instead of the press would act many times.
    void HoldBackKey() {
        devices.input.Push({.kind = Kind::KeyDown, .key = Key::Back});
        Wait(0.5);
        devices.input.Push({.kind = Kind::KeyUp, .key = Key::Back});
        Step();
    }

    // Drags sideways from the middle of the screen; a negative distance pulls the content left,
    // towards the next page. The wait covers the snap that follows the release.
    void Pull(float by) {
        Touch(Kind::FingerDown, {640, 360});
        Touch(Kind::FingerMove, {640 + by, 360});
        Touch(Kind::FingerUp, {640 + by, 360});
        Wait(0.5);
    }

    // The page's heading, between the arrows that show.
    std::string HelpPage() {
        // A middle page reads "<What Each Catch Pays>", and the first one has no "<". Headings are
        // joined if several pages show, so comparing the result also proves that exactly one page
        // is in view.
        std::string seen = IsVisible("ArrowLeft") ? "<" : "";
        for (int page = 0; page < UIHelpNavigator::TOTAL_PAGES; ++page) {
            const std::string number = std::to_string(page);
            if (!IsVisible("Page" + number + "/Heading")) continue;
            seen += TextAt("Page" + number);
            // The pager dot must agree with the heading, so each call checks both.
            EXPECT_EQ(Find("Pager" + number + "/Dot")->Get<Sprite>()->SpriteName(), "multi_tutorial_map_on");
        }
        return seen + (IsVisible("ArrowRight") ? ">" : "");
    }
};

TEST_F(Menus, ASecondTapTurnsTheSlideRound) {
    BootToTable();
    const KySettingPanel& menu = *KySettingPanel::Instance();
    Click("SettingBtn");
    // Three frames are enough to make the button visible but leave the slide under way, so the
    // next tap lands in the middle of it.
    Step(3);
    EXPECT_TRUE(IsVisible("BackBtn"));
    EXPECT_NEAR(menu.arrow->LocalEulerAngles().z, 180, 0.01);
    Click("SettingBtn");
    Wait(0.3);
    EXPECT_FALSE(IsVisible("BackBtn"));
    // An up vector of (0, 1) means the arrow has turned back from 180 degrees to upright.
    EXPECT_NEAR(menu.arrow->Up().y, 1, 0.01);
    EXPECT_EQ(PointerRouter::ObjectAt({640, 360}), nullptr) << "a closed menu leaves the table to the player";
}

TEST_F(Menus, ADoubleTapOnAFlagPicksItsLanguageOnce) {
    Boot();
    Click("LanguageBtn");
    Wait(0.3);
    // After the first pick this button carries the flag of the language just left, so a second tap
    // that counted would switch back to English.
    Click("Language1Btn");
    Click("Language1Btn");
    Wait(0.3);
    EXPECT_TRUE(KySystem::Instance().isVNese);
    EXPECT_FALSE(IsVisible("Language1Btn"));
}

TEST_F(Menus, InSinglePlayTheButtonLeavesAtOnceAndAHeldKeyAsksOnce) {
    BootToTable();
    // The question is answered once with the second button. Had the held key asked again, a dialog
    // would still stand after the wait.
    HoldBackKey();
    Click("UIMessageDialog/Btn02");
    Wait(0.5);
    EXPECT_FALSE(IsVisible("UIMessageDialog"));
    EXPECT_EQ(Scene(), KyScenes::Single);

    // The button's way out has no dialog to answer: the transition follows from the pick alone.
    PickFromMenu("BackBtn");
    WaitForTransition();
    EXPECT_EQ(Scene(), KyScenes::MainMenu);
}

TEST_F(Menus, TheSharedTableAsksAndThenShowsItsSummary) {
    BootToBare(KyScenes::Multi);
    PickFromMenu("BackBtn");
    Click("UIMessageDialog/Btn01");
    // Leaves time for the question to close and the summary to open; the scene itself must not
    // have changed.
    Wait(1);
    EXPECT_TRUE(GuiManager::Instance().guiMultiSummary->IsOpen());
    EXPECT_EQ(Scene(), KyScenes::Multi);
}

TEST_F(Menus, AMatchAsksItsOwnQuestionOnceUntilThatIsAnswered) {
    Boot();
    Profile().SetGold(1000);
    Click("OnlineModebtn");
    Click("Pack1");
    ASSERT_TRUE(WaitUntil([&] { return Scene() == KyScenes::Online; }));
    WaitForTransition();

    // The key is held, yet one answer must be enough to clear the screen.
    HoldBackKey();
    Click("UIMessageDialog/Btn02");
    Wait(0.5);
    EXPECT_FALSE(IsVisible("UIMessageDialog"));
    // Answering has to make the question available again, or the player could not ask to leave a
    // second time.
    PressKey(Key::Back);
    Wait(0.5);
    EXPECT_TRUE(IsVisible("UIMessageDialog"));
}

TEST_F(Menus, TheSocialButtonDoesNothing) {
    BootToBare(KyScenes::Multi);
    GuiManager& gui = GuiManager::Instance();
    // The bare scene has no such panel, so the test adds one with a touch area that Click can
    // find.
    GameObject& social = gui.Object().AddChild("Social");
    social.Add<KySocialPanel>();
    theme::TouchArea(social, "FacebookBtn", {0, 0}, Vec2(60));
    Click("FacebookBtn");
    EXPECT_TRUE(devices.system.openedUrls.empty());
}

TEST_F(Menus, EveryTableMenuOpensTheGiftCode) {
    Boot();
    for (const char* scene : {KyScenes::Single, KyScenes::Multi}) {
        SCOPED_TRACE(scene);
        Enter(scene);
        PickFromMenu("GiftCodeBtn");
        ASSERT_TRUE(GuiManager::Instance().guiGiftCode->IsOpen());
        EXPECT_NE(Find("UIGiftCode")->GetInChildren<UIGiftCode>(), nullptr);
        EXPECT_FALSE(Find("OuterArea")->Get<Collider>()->IsEnabled()) << "the menu slides away";
        // The dialog is closed before the loop enters the next scene, so each scene is checked
        // from a closed state.
        Click("UIGiftCode/BtnClose");
        Wait(0.5);
        EXPECT_FALSE(GuiManager::Instance().guiGiftCode->IsOpen());
    }
}

TEST_F(Menus, TheHelpSnapsToAPageAndOpensOnTheFirstAgain) {
    BootToTable();
    PickFromMenu("HelpBtn");
    EXPECT_EQ(HelpPage(), "Aim, Fire and Bet>");
    // Nothing lies before the first page, so a pull to the right springs back.
    Pull(12);
    EXPECT_EQ(HelpPage(), "Aim, Fire and Bet>");
    Pull(-12);
    EXPECT_EQ(HelpPage(), "<What Each Catch Pays>");
    // A touch without movement must leave the page where it is.
    Pull(0);
    EXPECT_EQ(HelpPage(), "<What Each Catch Pays>");
    Pull(-12);
    // The pull has already reached the last page of this help, so a further move right must do
    // nothing.
    Find("Pages")->Get<UIHelpNavigator>()->MoveRight();
    Wait(0.5);
    EXPECT_EQ(HelpPage(), "<Special Weapons");
    // The container rests at two steps of 920, exactly on the page, and not beyond it.
    EXPECT_EQ(Find("PageContainer")->LocalPosition().x, -1840);
    Click("ArrowLeft");
    Wait(0.5);
    EXPECT_EQ(HelpPage(), "<What Each Catch Pays>");

    // Closed on the second page, so opening on the first again shows that the page is not carried
    // over.
    Click("UIHelp/BtnClose");
    PickFromMenu("HelpBtn");
    EXPECT_EQ(HelpPage(), "Aim, Fire and Bet>");
}

// Where a widget lies in an ancestor's space, when nothing in between is scaled or turned.
Rect PlacedIn(const GameObject& object, const GameObject& frame) {
    // Adds up local positions from the object to just below the frame: a card at (10, 20) in a
    // parent at (100, 0) lies at (110, 20). The frame must be the object itself or one of its
    // ancestors, since the loop stops nowhere else.
    Vec2 at{0};
    for (const GameObject* step = &object; step != &frame; step = step->Parent()) at += Vec2(step->LocalPosition());
    const Widget* widget = object.Get<Widget>();
    // An object without a widget gives an empty rectangle at its position, whose centre still
    // serves as an origin.
    return widget ? Rect::Around(at, widget->size) : Rect{at, at};
}

// All of it lies inside the clip of every panel above it, up to `frame`.
bool IsSeenWhole(const GameObject& object, const GameObject& frame) {
    const Rect placed = PlacedIn(object, frame);
    for (const GameObject* above = object.Parent(); above; above = above->Parent()) {
        const Panel* panel = above->Get<Panel>();
        if (panel && panel->clip) {
            // A clip is given in its panel's own space, so it is moved by the panel's origin
            // before the two rectangles are compared.
            const Vec2 origin = PlacedIn(*above, frame).Centre();
            const Rect clip{panel->clip->min + origin, panel->clip->max + origin};
            // The overlap equals the whole rectangle only when no part of it is cut off.
            if (placed.Intersection(clip) != placed) return false;
        }
        // Tested after the clip, so that a clip on the frame itself counts too.
        if (above == &frame) break;
    }
    return true;
}

// The objects with a price under it, in order.
void AddPriceCards(const GameObject& object, std::vector<const GameObject*>& cards) {
    // A parent comes before its children and these in their own order, so the first card found
    // belongs to the top row.
    if (object.FindChild("Price")) cards.push_back(&object);
    for (const GameObject* child : object.Children()) AddPriceCards(*child, cards);
}

// With the shipped kinds of fish, and with more: the arrows bring each card into full view, clear of the note below
// them, and a finger drags the rows as far.
class PriceGrid : public Menus, public testing::WithParamInterface<int> {
protected:
    // The tables outlive the engine: the next game reads the shipped fish again.
    ~PriceGrid() override { ConfigManager::configFish.reset(); }
};

TEST_P(PriceGrid, EveryCardCanBeSeenWholeAboveTheNote) {
    const int added = GetParam();
    // Counting line ends relies on the last row having one: a heading and 16 rows give 17, less
    // one is 16.
    std::string table = *devices.files.Read("Config/ConfigFish.tsv");
    // Less the heading.
    const auto shipped = static_cast<std::size_t>(std::ranges::count(table, '\n') - 1);
    for (int kind = 1; kind <= added; ++kind) {
        // Each added row differs in its first and fourth columns: kind 1 gives 101 and 1050, kind
        // 2 gives 102 and 1100.
        table += fmt::format("{}\tfish_clown\t0.004\t{}\t0.1;0.6;0.4\n", 100 + kind, 1000 + kind * 50);
    }
    devices.files.overrides["Config/ConfigFish.tsv"] = table;
    // Dropped before Boot, which would otherwise keep using a table read earlier and miss the
    // added rows.
    ConfigManager::configFish.reset();
    Boot();
    Click("HelpBtn");
    Wait(0.5);
    Click("ArrowRight");
    Wait(0.5);
    const GameObject& pager = *Find("UIHelp/Pages");
    const Rect note = PlacedIn(*Find("Page1/Note"), pager);
    std::vector<const GameObject*> cards;
    AddPriceCards(*Find("UIHelp/Page1"), cards);
    // Each row of the table must yield one card, which also guards the loop below against passing
    // on an empty list.
    ASSERT_EQ(cards.size(), shipped + added);
    // More than four rows of four.
    const bool scrolls = cards.size() > 16;
    // The expectation follows from the number of cards, so the test holds for a grid that fits and
    // for one that scrolls.
    EXPECT_EQ(IsVisible("ArrowDown"), scrolls);
    EXPECT_FALSE(IsVisible("ArrowUp"));
    for (const GameObject* card : cards) {
        // The rows are only moved down, which suffices because the cards come in order. It stops
        // at a card in full view, at the end of the rows, or after eight clicks should the arrow
        // never go away.
        for (int click = 0; click < 8 && !IsSeenWhole(*card, pager) && IsVisible("ArrowDown"); ++click) {
            Click("ArrowDown");
            Wait(0.5);
        }
        const std::string price = card->FindChild("Price")->Get<Label>()->Text();
        EXPECT_TRUE(IsSeenWhole(*card, pager)) << price;
        // The clips do not tell whether the note covers a card, so this is checked apart.
        EXPECT_FALSE(PlacedIn(*card, pager).Overlaps(note)) << price;
    }
    if (!scrolls) return;

    // A finger drags them back down to the first row; a sideways pull still turns the page.
    EXPECT_TRUE(IsVisible("ArrowUp"));
    Touch(Kind::FingerDown, {640, 300});
    // Ten moves of 15 take the finger from 300 to 150, with 4 sideways: the small drift must not
    // turn the page.
    for (int step = 1; step <= 10; ++step) Touch(Kind::FingerMove, {644, 300 - 15 * step});
    Touch(Kind::FingerUp, {644, 150});
    Wait(0.5);
    EXPECT_TRUE(IsSeenWhole(*cards.front(), pager));
    EXPECT_FALSE(IsVisible("ArrowUp"));
    EXPECT_EQ(HelpPage(), "<What Each Catch Pays>");
    Pull(-40);
    EXPECT_EQ(HelpPage(), "<Special Weapons>");
}

INSTANTIATE_TEST_SUITE_P(KindsAdded, PriceGrid, testing::Values(0, 1, 2));

TEST_F(Menus, TheHelpOfAMatchOpensOnTheMatches) {
    BootToBare(KyScenes::Online);
    PickFromMenu("HelpBtn");
    // No left arrow shows, so this page is the first one in a match's help.
    EXPECT_EQ(HelpPage(), "Matches>");
}

TEST_F(Menus, NoticesCelebrateAndCloseByThemselves) {
    BootToTable();
    const GuiManager& gui = GuiManager::Instance();
    const auto bursts = [&] { return engine->world.FindAll<KySpoof>().size(); };

    GuiManager::ShowPanel(gui.guiLevelUp, UILevelUpParams{.level = 7, .coin = 1200});
    // By 1.2 s the numbers have reached their final values while the bursts are still alive; two
    // seconds later both panel and bursts must be gone.
    Wait(1.2);
    EXPECT_EQ(TextAt("UILevelUp/Level") + ' ' + TextAt("UILevelUp/Coin"), "7 1200");
    EXPECT_EQ(bursts(), 3u);
    EXPECT_EQ(std::ranges::count(devices.audio.played, "audio/sound_levelup.wav"), 1);
    Wait(2);
    EXPECT_FALSE(IsVisible("UILevelUp"));
    EXPECT_EQ(bursts(), 0u);

    GuiManager::ShowPanel(gui.guiScore, 350);
    // The score still stands at 1.4 s and has closed by 1.7 s.
    Wait(1.4);
    EXPECT_EQ(TextAt("UIScore/Score"), "350");
    EXPECT_EQ(PointerRouter::ObjectAt({640, 580}), nullptr) << "it does not get in the way of a shot";
    Wait(0.3);
    EXPECT_FALSE(IsVisible("UIScore"));

    GuiManager::ShowPanel(gui.guiAchievesHandler);
    Click("UIAchieves/BtnOK");
    EXPECT_FALSE(gui.guiAchievesHandler->IsOpen());
}

TEST_F(Menus, NativeDialogsAnswerByNameAndCancelOnlyWhenAllowed) {
    // Found by its object's name. It joins the names it receives, so a missing, repeated or extra
    // answer changes the text.
    struct Receiver : Component {
        void OnMessage(std::string_view name) override { heard += name; }
        std::string heard;
    };
    Boot();
    const auto& receiver = GameObject::Create("Receiver").Add<Receiver>();

    NativeDialogBinding::ShowAlertDialog1("Title", "Message", false, "Fine", "OnFine", "Receiver");
    // This dialog may not be cancelled: neither the key nor a tap beside it closes it, and the
    // click on its button below still finds it.
    PressKey(Key::Back);
    Tap({20, 20});
    EXPECT_FALSE(IsVisible("BtnNegative"));
    Click("BtnPositive");

    NativeDialogBinding::ShowAlertDialog2("Title", "Message", true, "Yes", "OnYes", "No", "OnNo", "Receiver");
    PressKey(Key::Back);
    EXPECT_FALSE(IsVisible("NativeDialog"));
    // Cancelling the second dialog closed it without sending OnYes or OnNo.
    EXPECT_EQ(receiver.heard, "OnFine");

    NativeDialogBinding::ShowProgressDialog("Title", "Wait");
    EXPECT_TRUE(IsVisible("NativeDialog/Spinner"));
    NativeDialogBinding::HideProgressDialog();
    EXPECT_FALSE(IsVisible("NativeDialog"));
}

TEST_F(Menus, AHeldKeyDoesNotAskTheExitQuestionAgainOnceReleased) {
    Boot();
    HoldBackKey();
    // The key has been released by now. A question left over from the time it was held would show
    // after this answer.
    Click("BtnNegative");
    Wait(0.5);
    EXPECT_FALSE(IsVisible("NativeDialog"));
    EXPECT_FALSE(engine->HasQuit());
}

}  // namespace
}  // namespace sb
