/*
 * Plays short scripts against a driver and checks what they print, what they click and how they
 * fail. The fixture's Play parses the script, builds a driver with the options stated in it, loads
 * a small stage and runs the commands. Buttons on that stage are placed to be covered, off the
 * screen, late or faulty, and a component on the UI root records the clicks. Later tests use a
 * driver without the stage, then the seabrawl-play program through a shell, where exit status and
 * output are compared.
 */
#include "play/driver.h"

#include <gmock/gmock.h>

#include <sstream>

#include "engine/ui/label.h"
#include "play/script.h"
#include "profile/player_profile.h"
#include "scenes/common/stage.h"
#include "scenes/common/theme.h"
#include "support/sandbox.h"

namespace sb::play {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Writes down every click under it, and acts on a few by name.
class Clerk final : public Component {
public:
    explicit Clerk(std::string& clicks) : clicks_(clicks) {}

    // The click is written down before the name is looked at, so one that throws is recorded too.
    // The entry is the parent's name and the object's own, such as "Front/Btn ", which tells apart
    // buttons that share a name.
    void OnClick(GameObject& clicked) override {
        clicks_ += clicked.Parent()->Name() + '/' + clicked.Name() + ' ';
        if (clicked.Name() == "BtnPositive") Engine::Get().Quit();
        if (clicked.Name() == "Throw") throw std::runtime_error("on purpose");
        if (clicked.Name() == "Miss") Resources::Get().LoadSprite("no_such_sprite");
    }

private:
    // Refers to the fixture's string, which outlives the driver because Play destroys the driver
    // before it returns.
    std::string& clicks_;
};

// Comes in from far to the right, fast, and is in place after two seconds.
class SlideIn final : public Component {
public:
    void Update() override {
        // x is 18000 at the start, 900 after 1.9 seconds and 0 from 2 seconds on, so the button is
        // far out of reach until just before it arrives.
        Object().SetLocalPosition({std::max(0.0, 2 - Engine::Get().clock.gameTime) * 9000, 0, 0});
    }
};

GameObject& AddButton(GameObject& parent, const std::string& name, const std::string& caption, Vec2 at) {
    theme::TextButton(parent, name, caption, at, theme::Candy::Green);
    // Looks the button up again under the name it was just given. The result is dereferenced
    // unchecked, so TextButton has to leave a child of that name.
    return *parent.FindChild(name);
}

// The driver on a small screen of its own, so that these tests do not depend on the game's.
class DriverTest : public testing::Test {
protected:
    std::string Play(std::string_view text) {
        const Script script(text);
        // The options come out of the script text, so it has to be parsed before the driver can be
        // built. Fonts are registered before the scene is loaded, since the stage is full of text.
        Driver driver(script.StatedOptions(), [this](Engine& engine) {
            theme::RegisterFonts(engine.resources);
            engine.world.RegisterScene("Stage", [this] { BuildStage(); });
            engine.world.LoadScene("Stage");
        });
        std::ostringstream output;
        // A failing command throws out of Run, so its output is lost and the caller sees the
        // exception alone.
        script.Run(driver, output);
        return output.str();
    }

    void BuildStage() {
        GameObject& ui = AddUiRoot("UI");
        AddUiCamera();
        ui.Add<Clerk>(clicks);
        // Back and Front hold a button of the same name in the same place. Front is added later
        // and so covers the other, which lets the tests ask which one a click by name, by path or
        // by finger reaches.
        AddButton(ui.AddChild("Back").AddChild("Row"), "Btn", "Behind", {-400, 200});
        AddButton(ui.AddChild("Front"), "Btn", "Two\nlines", {-400, 200});
        AddButton(ui, "Away", "Off screen", {2000, 0});
        GameObject& faded = ui.AddChild("Faded");
        // Hides Ghost by transparency alone; the object stays active.
        faded.Add<Panel>().alpha = 0;
        theme::Caption(faded, "Ghost", "Unseen", {});
        GameObject& late = ui.AddChild("Late");
        late.Add<SlideIn>();
        AddButton(late, "BtnLate", "", {0, 200});
        theme::TextField(ui, "Field", "", {0, -280}, 400);
        AddButton(ui.AddChild("NativeDialog"), "BtnPositive", "", {400, 0});
        // The random clicks of the monkey test could land on the next two buttons and end its run
        // with an error.
        if (!hasTraps) return;
        AddButton(ui, "Throw", "", {-400, 0});
        AddButton(ui, "Miss", "", {0, 0});
    }

    test::LogCapture log;
    std::string clicks;
    // Read when the stage is built, so a test has to set it before calling Play.
    bool hasTraps = true;
};

TEST_F(DriverTest, ClicksWhatAFingerWouldReachOnceItIsThere) {
    // UI/BtnLate leaves out the parent Late, so a path may skip levels. That click has to wait
    // about two seconds for the button to slide in. The finger goes down and up at 240 160, the
    // spot that "print position:Front/Btn" gives.
    Play("click Btn\nclick UI/BtnLate\nfinger 3 down 240 160\nfinger 3 up 240 160");
    EXPECT_EQ(clicks, "Front/Btn Late/BtnLate Front/Btn ");
}

TEST_F(DriverTest, QueriesTellWhatAPlayerSees) {
    // Covered text is still listed, but transparent, off-screen and empty text is not, and a line
    // break is printed as a backslash and an n. Asking for the text of an unknown object gives an
    // empty line instead of a failure. Backspace takes the last letter off what was typed.
    EXPECT_EQ(Play(R"(
        print scene
        print texts
        print text:Back/Btn
        print text:Nothing
        print position:Front/Btn
        expect visible:Front == 1
        expect visible:Ghost == 0
        expect visible:Away == 0
        until visible:BtnLate > 0.5
        click Field
        type cá mập
        key backspace
        expect texts contains | cá mậ
        expect text:Nothing ==
        click BtnPositive
        expect quit == 1.0)"),
              "Stage\nBehind | Two\\nlines\nBehind\n\n240 160\n");
}

TEST_F(DriverTest, AFailureGivesItsLineAndWhatWasSeen) {
    // "ack/Btn" fails because each part of a path must match a whole name, and "ack" is merely the
    // end of "Back". Comparing the scene name with "> 0" is reported as a failed expectation, as
    // the value is not known to be text until it is read.
    const std::pair<const char*, const char*> cases[] = {
        {"expect scene != Stage", "saw \"Stage\""},
        {"expect scene > 0", "saw \"Stage\""},
        {"until profile.gold > 0", "not loaded"},
        {"click Back/Btn", "covered by UI/Front/Btn"},
        {"click Away", "off the screen"},
        {"click ack/Btn", "no such active object"},
        {"type abc", "no field has the focus"},
        {"click Throw", "caught an exception"},
        {"click Miss", "no_such_sprite"},
        {"repeat until scene == Elsewhere\nwait 0.1\nend", "saw \"Stage\" after 100 rounds"},
    };
    for (const auto& [line, seen] : cases) {
        const std::string script = std::string("# play-options: --fps 10\n") + line;
        EXPECT_THAT([&] { Play(script); }, ThrowsMessage<Failure>(AllOf(HasSubstr("line 2"), HasSubstr(seen))));
    }
}

TEST_F(DriverTest, ARepeatPlaysItsLinesUntilTheirConditionHoldsBeforeThem) {
    EXPECT_EQ(Play("repeat until scene == Stage\nprint scene\nend"), "");
    // The outer loop types one letter a round and stops before a fourth, when the field holds
    // "aaa". The inner condition holds from the start, so its body is skipped each time and prints
    // nothing.
    EXPECT_EQ(Play(R"(
        click Field
        repeat until text:Field == aaa
        type a
        print text:Field
        repeat until visible:Front == 1
        print position:Nowhere
        end
        end)"),
              "a\naa\naaa\n");
    const char* failing = R"(wait 1
        repeat until scene == Stage
        click Away
        end
        repeat until scene == Elsewhere
        click Away
        end)";
    EXPECT_THAT([&] { Play(failing); },
                ThrowsMessage<Failure>(AllOf(HasSubstr("line 5: repeat"), HasSubstr("line 6: click Away: "))));
}

TEST_F(DriverTest, TheMonkeyRepeatsItselfForASeedAndNeverLeaves) {
    hasTraps = false;
    const auto clicksFor = [&](const std::string& seed) {
        Play("# play-options: --seed " + seed + "\nmonkey 300");
        // Empties the record, or the second run would be compared with the clicks of both.
        return std::exchange(clicks, "");
    };
    const std::string first = clicksFor("1");
    // The button is out of reach for nearly two seconds, so finding it shows that the monkey was
    // still clicking after that.
    EXPECT_THAT(first, HasSubstr("BtnLate"));
    EXPECT_EQ(first, clicksFor("1"));
    EXPECT_NE(first, clicksFor("2"));
}

TEST(DriverOptions, DescribeTheMachine) {
    const Script script(R"(# play-options: --clock 2028-02-29T23:59:58 --lang vi --offline --fps 15 --size 400x300
                           # play-settings: {"ads": "none"})");
    Driver driver(script.StatedOptions(), [](Engine&) {});
    driver.Wait(2);
    const Devices& devices = driver.engine.devices;
    // Two seconds at 15 frames a second are 30 frames, and the counter stands one higher.
    EXPECT_EQ(driver.engine.clock.frame, 31);
    // 2028 is a leap year, so two seconds after 23:59:58 on 29 February it is midnight on 1 March.
    EXPECT_EQ(devices.clock.LocalTime(), DateTime::FromParts({2028, 3, 1}));
    EXPECT_EQ(devices.system.Language(), "vi");
    EXPECT_FALSE(devices.system.IsNetworkReachable());
    EXPECT_EQ(devices.settings.ads, Settings::Ads::None);
    EXPECT_EQ(driver.Capture().size, PixelSize(400, 300));
}

TEST(DriverOptions, AProfileThatWasSetIsThereAfterARestartOnTheSameData) {
    const test::TempFolder folder;
    const auto play = [&](std::string_view text) {
        // Every call builds a new driver and loads the profile afresh, so the data folder is what
        // carries the values from one run to the next.
        Driver driver({.dataHome = folder.Path()}, [](Engine&) {
            KyPlayerProfile::Instance().Load(std::make_unique<KyProfileDataStream_Internal>(3));
        });
        std::ostringstream output;
        Script(text).Run(driver, output);
        return output.str();
    };
    play("set profile.gold 777\nset profile.music 0");
    EXPECT_EQ(play("print profile.gold\nprint profile.music"), "777\n0\n");
    EXPECT_THROW(play("set profile.gold lots"), UsageError);
}

TEST(PlayProgram, ExitStatusAndOutputKeepToTheirContract) {
    struct Case {
        const char* options;
        const char* script;
        int status;
        const char* output;
    };
    // Status 0 is a script that passed, 1 an expectation that failed, 2 a script or option that
    // makes no sense. With 1, what was printed before the failure stays. With 2 nothing is
    // printed, even if the mistake comes after a good print, so the whole script is checked before
    // it starts.
    const Case cases[] = {
        {"", "print scene", 0, "Intro\n"},
        {"", "print scene\nexpect objects < 0\nprint scene", 1, "Intro\n"},
        {"", "print scene\njump", 2, ""},
        {"", "wait soon", 2, ""},
        {"", "wait 1 2", 2, ""},
        {"", "print weather", 2, ""},
        {"", "set profile.luck 1", 2, ""},
        {"", "expect objects ~ 1", 2, ""},
        {"", "repeat until scene == Intro\nwait 1", 2, ""},
        {"", "wait 1\nend", 2, ""},
        {"", "repeat scene == Intro\nend", 2, ""},
        {"", "autoplay 1 bottom", 2, ""},
        {"--fps 0", "", 2, ""},
        {"--clock 2027-02-30T10:00:00", "", 2, ""},
        {"--fast", "", 2, ""},
    };
    const test::TempFolder folder;
    for (const Case& given : cases) {
        folder.Write("script", given.script);
        // The script goes in through standard input, which the lone dash asks for.
        const test::Outcome outcome = RunShell(folder, fmt::format("seabrawl-play {} - <script", given.options));
        EXPECT_EQ(outcome.status, given.status) << given.options << given.script << '\n' << outcome.errors;
        EXPECT_EQ(outcome.output, given.output) << given.script;
    }
}

}  // namespace
}  // namespace sb::play
