/*
 * Drives the developer console and the preview scenes in a running game, with typed keys, touches
 * and simulated time. The fixture adds the tools to the engine, and the tests then either act
 * through the GUI or call the one ConsoleWindow directly. Input is handled over the frames that
 * follow, so the helpers step the engine before returning. The results are read from the window,
 * its message groups, the captured log or what is drawn.
 */
#include <gmock/gmock.h>

#include <fmt/core.h>

#include <array>
#include <thread>

#include "data/config_manager.h"
#include "devconsole/console_window.h"
#include "devconsole/developer_tools.h"
#include "devconsole/formation_designer.h"
#include "devconsole/logger.h"
#include "devconsole/preview_scenes.h"
#include "engine/core/time.h"
#include "engine/render/animated_sprite.h"
#include "engine/ui/label.h"
#include "play/screen.h"
#include "scenes/catalog.h"
#include "shell/transition_manager.h"
#include "support/game_test.h"

namespace sb {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using Kind = InputEvent::Kind;
using ShowMode = ConsoleWindow::ShowMode;

class Console : public test::GameTest {
protected:
    Console() { AddDeveloperTools(*engine); }

    static ConsoleWindow& Window() { return ConsoleWindow::Instance(); }

    // Gives the bare messages, without the tags that the log view puts around them.
    static std::vector<std::string> Lines(const std::string& group = "Default") {
        std::vector<std::string> lines;
        for (const auto& message : Window().Messages(group)) lines.push_back(message.message);
        return lines;
    }

    // A keyboard sends both a key and its character, so both are sent here, and the character must
    // not end up in the input line. The wait covers the slide, after which the window has its full
    // height.
    void Toggle() {
        PressKey(Key::Grave);
        Type("`");
        Wait(1.1);
    }

    // These return once the GUI has dealt with it.
    void Press(Key key) {
        PressKey(key);
        Step(3);
    }
    void Enter(const std::string& line) {
        Type(line);
        Press(Key::Enter);
    }
    // Points are given in GUI space, like the window's own rectangle, and converted for the tap.
    void TapGui(Vec2 point) {
        Tap(Gui::ScreenToGuiPoint(point));
        Step(4);
    }
};

TEST_F(Console, OpensOverTheGameAndKeepsItsInputFromIt) {
    Boot();
    Toggle();
    EXPECT_EQ(Window().WindowRect().ToString(), "LTWH( 0, 0, 1280, 360 )");
    Enter("sail");
    Enter("help close");
    EXPECT_THAT(Lines(), ElementsAre("Welcome to Debug Console.", "ERROR: Unknown command \"sail\"",
                                     testing::HasSubstr("> Close()\n")));
    // The general help goes to the System group, whereas the help for one command above was put in
    // Default.
    Enter("?");
    EXPECT_THAT(Lines("System"), ElementsAre(testing::StartsWith("\n------------- Console Help")));
    // The command line itself leaves nothing behind in the group either.
    Enter("clear");
    EXPECT_THAT(Lines(), ElementsAre());
    Enter("close");
    Wait(1.1);
    EXPECT_EQ(Window().showMode, ShowMode::Hide);
    // Text input has to end with the console, not just its drawing.
    EXPECT_FALSE(devices.input.textInput);

    Toggle();
    // On the screen y runs upwards, so 420 is 300 from the top and inside the open window, which
    // is 360 high. The game must not see this finger.
    Touch(Kind::FingerDown, {640, 420});
    EXPECT_TRUE(engine->input.Fingers().empty());
    Touch(Kind::FingerUp, {640, 420});
    Toggle();
    EXPECT_EQ(Window().showMode, ShowMode::Hide);
    EXPECT_FALSE(TransitionManager::Instance()->IsBusy());
}

TEST_F(Console, APausedGameDrawsItsMenuInThePassAndTheConsoleStillSlides) {
    Boot();
    int passes = 0;
    // The counter checks that the menu is drawn once for each of the 70 frames.
    TransitionManager::Instance()->PauseMenu = [&] { ++passes; };
    TransitionManager::Instance()->SetGamePaused();
    // With time stopped, the slide can only finish if it does not depend on the game's time scale.
    Time::SetTimeScale(0);
    // No frame passes between the two calls, so the second finds the slide under way and changes
    // nothing. The window ends at the 30 of its input row.
    Window().ToogleShow(true);
    Window().ToogleShow(false);
    Step(70);
    EXPECT_EQ(passes, 70);
    EXPECT_EQ(Window().WindowRect().ToString(), "LTWH( 0, 0, 1280, 30 )") << "the second call came during the slide";
}

TEST_F(Console, TheArrowsRecallLinesAndEnteringOneDropsThoseAfterIt) {
    Toggle();
    // With no lines to recall yet, this must do nothing.
    Press(Key::Up);
    for (const char* line : {"a", "b", "c"}) Enter(line);
    const auto recall = [&](std::initializer_list<Key> keys) {
        std::string seen;
        for (const Key key : keys) {
            Press(key);
            seen += Window().inputString + " ";
        }
        return seen;
    };
    // The fourth Up stays at the oldest line instead of going round to the newest.
    EXPECT_EQ(recall({Key::Up, Key::Up, Key::Up, Key::Up, Key::Down}), "c b a a b ");
    // The input still holds the recalled "b", so "bx" is entered. It stands where "b" and "c"
    // were: Down stops at it, and Up leads straight to "a".
    Enter("x");
    EXPECT_EQ(recall({Key::Down, Key::Down, Key::Up}), "bx bx a ");
}

TEST_F(Console, ADragResizesItBetweenTheInputRowAndTheScreen) {
    Toggle();
    Touch(Kind::FingerDown, Gui::ScreenToGuiPoint({600, 200}));
    // The height follows the distance from where the press began: 300 is 100 further down, so 360
    // becomes 460. It is held between 30 and 720. After both limits, 240 gives 360 + 40 = 400, so
    // what went beyond them is not carried along.
    for (const auto& [y, height] : {std::pair{300, 460}, {-900, 30}, {900, 720}, {240, 400}}) {
        Touch(Kind::FingerMove, Gui::ScreenToGuiPoint({600, y}));
        EXPECT_EQ(Window().WindowRect().height, height);
    }
    Touch(Kind::FingerUp, Gui::ScreenToGuiPoint({600, 240}));
    // The release has to be dealt with before the next press begins.
    Step(2);

    // The window is now 400 high and its input row takes the last 30, from 370 on, so a press at
    // 385 falls in it.
    Touch(Kind::FingerDown, Gui::ScreenToGuiPoint({600, 385}));
    Touch(Kind::FingerMove, Gui::ScreenToGuiPoint({600, 500}));
    EXPECT_EQ(Window().WindowRect().height, 400) << "that press was on the input field";
}

TEST_F(Console, GroupsKeepTheirNewestMessagesAndTheLogViewTagsThem) {
    // One message more than a group keeps, so "1" is dropped and "2" becomes the oldest.
    for (int i = 1; i <= 21; ++i) Window().LogMessage(std::to_string(i), "Count");
    EXPECT_EQ(Lines("Count").size(), 20u);
    EXPECT_EQ(Lines("Count").front(), "2");
    ConsoleWindow::Clear();
    EXPECT_THAT(Window().GroupNames(), ElementsAre("Count", "Default"));

    // The names are sorted, so index 1 is Default.
    Window().currentGroupIdx = 1;
    Window().LogMessage("a", "");
    Window().LogMessage("b", "", ConsoleWindow::MessageTypes::Warning);
    Window().LogMessage("c", "", kRed);
    Toggle();
    TapGui({1264, 345});
    TapGui({1200, 269});
    ConsoleWindow::Clear();
    Step();
    EXPECT_EQ(Window().currentGroupIdx, 0);
    // A plain message gets only its marker. A type or a colour is written as a tag around the
    // text, with the colour's parts to three decimals.
    EXPECT_EQ(Window().DisplayString(),
              ">> a\n>> [warning]b[/warning]\n"
              ">> [customColor(RGBA(1.000, 0.000, 0.000, 1.000))]c[/customColor(RGBA(1.000, 0.000, 0.000, 1.000))]\n");
}

TEST_F(Console, HearsTheLoggerFromAnyThreadAndTheEnginesLog) {
    // Joining the thread before the step makes sure that the message has been sent by the time the
    // window is looked at.
    std::jthread([] { DUvavaveza::Logger(typeid(Console)).Info("Net", "connected"); }).join();
    // The braces arrive inside an argument and must be shown as they are, not read as a format
    // again.
    Log::Info("a {} in the game's log", "{brace}");
    Step();
    EXPECT_THAT(Lines("Net"), ElementsAre("[Console] INFO, 05/01/27 10:00 connected"));
    EXPECT_THAT(Lines("Engine"), ElementsAre(EndsWith("a {brace} in the game's log")));
    // The console shows the engine's line without logging it a second time.
    EXPECT_EQ(Logged("a {brace}"), 1);
}

TEST_F(Console, WatchesTheFrameRateAndWhateverLives) {
    framesPerSecond = 50;
    // The rate is not measured until some time has gathered: it is still 0 after 0.4 seconds and
    // is there by 0.6.
    Wait(0.4);
    EXPECT_EQ(Window().FindWatchVar("FPS")->GetValue(), "0");
    Wait(0.2);
    EXPECT_EQ(Window().FindWatchVar("FPS")->GetValue(), "50");
    // The name is taken, so the new variable is refused and the one that holds the name keeps
    // working.
    EXPECT_THROW(WatchBool("FPS"), std::invalid_argument);
    EXPECT_EQ(Window().FindWatchVar("FPS")->GetValue(), "50");
    {
        WatchFloat depth("Depth");
        depth.SetValue(1.0f / 3);
        EXPECT_EQ(Window().FindWatchVar("Depth")->GetValue(), "0.3333333");
    }
    // The watch view is drawn after Depth has gone out of scope, so it must not touch the variable
    // any more. Its name is free again, even for another type.
    Window().contentMode = ConsoleWindow::ContentMode::Watch;
    Toggle();
    EXPECT_NO_THROW(WatchInt("Depth"));
}

TEST_F(Console, AsksForThePublicAddress) {
    // The address may follow a label or stand alone, and the blanks and line break after it are
    // not part of it.
    for (const char* page : {"Current address: 203.0.113.7 \n", "203.0.113.7\n"}) {
        // Cleared so that the second page cannot pass on the address found in the first.
        Window().ipAddress.clear();
        Window().StartRoutine(Window().RequestMyIP());
        devices.http.Answer(page);
        Step(2);
        EXPECT_EQ(Window().ipAddress, "203.0.113.7");
    }
    Window().StartRoutine(Window().RequestMyIP());
    // A failed request logs an empty address, not the one still held from before.
    devices.http.Fail();
    Step(2);
    EXPECT_THAT(log.back(), EndsWith("My IP = "));
}

TEST_F(Console, ThePreviewShowsEveryCreatureAndFormation) {
    // The scenes have to be registered before one of them can be loaded by name.
    RegisterContent(*engine);
    RegisterPreviewScenes(*engine);
    engine->world.LoadScene(kSpritePreviewScene);
    Step(3);
    const auto playing = [&](std::string_view clip) {
        return std::ranges::count_if(engine->world.FindAll<AnimatedSprite>(), [&](const AnimatedSprite* sprite) {
            return sprite->CurrentClip() && sprite->CurrentClip()->name == clip;
        });
    };
    const auto kinds = std::ssize(ConfigManager::configFish->Records());
    // The same button leads from swimming to dying and back. Counting the clips against the table
    // shows that every kind has a sprite which plays the clip.
    for (const char* clip : {"swim", "dead", "swim"}) {
        EXPECT_EQ(playing(clip), kinds) << clip;
        TapGui({30, 20});
    }
    const auto drawn = [&] { return engine->Draw().Vertices().size(); };
    // Hiding the sea is seen in the number of vertices, which must fall when its button is
    // pressed.
    const std::size_t withSea = drawn();
    TapGui({120, 20});
    EXPECT_LT(drawn(), withSea);

    TapGui({230, 20});
    FormationDesigner* designer = engine->world.Find<FormationDesigner>();
    // The loop below uses the designer, so the test has to stop here if the scene did not bring
    // one.
    ASSERT_TRUE(designer);
    for (int i = 0; i < std::ssize(designer->formations); ++i) {
        designer->Pick(i);
        Step();
        EXPECT_TRUE(designer->Shown()) << designer->formations[i];
        EXPECT_GT(drawn(), 0u);
    }
}

TEST_F(Console, ThePreviewGivesEveryCreatureAndItsNameARoomOfTheirOwn) {
    RegisterContent(*engine);
    RegisterPreviewScenes(*engine);
    // Twice the shipped kinds and more: the largest again and again, which do not all fit at their size.
    std::string table = *devices.files.Read("Config/ConfigFish.tsv");
    // Ids run from 100 to 114 while the four names take turns: kind 5 gets id 105 and
    // "fish_shark".
    for (int kind = 0; kind < 15; ++kind) {
        const char* name = std::array{"fish_hammerhead", "fish_shark", "fish_golden_turtle", "fish_sword"}[kind % 4];
        table += fmt::format("{}\t{}\t0.01\t100\t0.002;0.6;0.4\n", 100 + kind, name);
    }
    // The shipped table has to come first, because the override stays in place once it is set.
    for (const bool isCrowded : {false, true}) {
        SCOPED_TRACE(isCrowded ? "31 kinds" : "the shipped kinds");
        if (isCrowded) devices.files.overrides["Config/ConfigFish.tsv"] = table;
        // The slot keeps its table between scenes, so without this the crowded round would show
        // the shipped kinds again.
        ConfigManager::configFish.reset();
        engine->world.LoadScene(kSpritePreviewScene);
        Step(3);

        // On the screen, y up.
        const Camera& camera = *Camera::Main();
        std::vector<std::pair<std::string, Rect>> shown;
        for (const AnimatedSprite* sprite : engine->world.FindAll<AnimatedSprite>()) {
            const Pose& pose = sprite->Object().WorldPose();
            const Rect area = sprite->CurrentFrame()->area;
            const auto corner = [&](Vec2 pixel) {
                // Measured from the pivot and brought from pixels to world units. The sprite lies
                // in the plane of x and z, so the picture's y goes to z before scale, rotation and
                // position are applied.
                const Vec2 local = (pixel - sprite->Sheet()->pivot) / AnimatedSprite::kPixelsPerUnit;
                return camera.WorldToScreenPoint(pose.position +
                                                 pose.rotation * (pose.scale * Vec3(local.x, 0, local.y)));
            };
            const Vec2 a = corner(area.min);
            const Vec2 b = corner(area.max);
            // A rotation can swap the corners on the screen, so the smaller and larger parts are
            // picked anew for a proper rectangle.
            shown.emplace_back(sprite->Object().Name(), Rect{glm::min(a, b), glm::max(a, b)});
        }
        for (const Label* caption : Find("Captions")->GetAllInChildren<Label>()) {
            // The layout's width is for a font size of 1 and its height is taken as one line, so
            // both grow with the size that was fitted.
            const Vec2 size = Vec2(caption->Layout().Width(), 1) * caption->FittedFontSize();
            shown.emplace_back("the name " + caption->Text(), Rect::Around(*play::CentreOf(caption->Object()), size));
        }
        // One creature and one name for each record. Without this count, a scene that shows too
        // little would pass the checks for overlap.
        EXPECT_EQ(std::ssize(shown), 2 * std::ssize(ConfigManager::configFish->Records()));
        for (auto one = shown.begin(); one != shown.end(); ++one) {
            EXPECT_TRUE(kScreenRect.Contains(one->second.min) && kScreenRect.Contains(one->second.max)) << one->first;
            // Starting after the current one compares each pair once and never a rectangle with
            // itself.
            for (auto other = std::next(one); other != shown.end(); ++other) {
                EXPECT_FALSE(one->second.Overlaps(other->second)) << one->first << " and " << other->first;
            }
        }
    }
}

}  // namespace
}  // namespace sb
