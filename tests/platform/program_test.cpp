#include <gmock/gmock.h>

#include "platform/storage/data_folder.h"
#include "support/sandbox.h"

namespace sb {
namespace {

using testing::HasSubstr;

// The real program, from another working directory, in a window that nobody sees and with nothing to reach out to.
class Program : public testing::Test {
protected:
    Program() { folder.Write("seabrawl/settings.json", R"({"countryLookupUrl": "", "lanDiscovery": "loopback"})"); }

    test::Outcome Run(const std::string& command) {
        return RunShell(folder,
                        "unset DISPLAY WAYLAND_DISPLAY; export XDG_DATA_HOME=$PWD XDG_RUNTIME_DIR=$PWD "
                        "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen; " +
                            command);
    }

    // The program takes its lock once it is ready for signals.
    test::Outcome RunUntilSignal(const std::string& program, const std::string& signal) {
        return Run("rm -f seabrawl/lock; " + program +
                   " & until [ -e seabrawl/lock ] || ! kill -0 $!; do sleep 0.05; done; "
                   "sleep 0.5; kill -" +
                   signal + " $!; wait $!");
    }

    // The command on a virtual display of its own, of the given screen or Xvfb's own, which it finds as $DISPLAY.
    // `boxes` prints the windows other than the game's own.
    test::Outcome RunOnDisplay(const std::string& command, const std::string& screen = "") {
        const std::string size = screen.empty() ? "" : "-screen 0 " + screen + "x24 ";
        return Run("Xvfb -displayfd 3 -nolisten tcp " + size + R"sh(3>display 2>/dev/null & server=$!
            for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
            export DISPLAY=:$(cat display)
            boxes() { for window in $(xdotool search --onlyvisible --class ''); do
                [ "$(xdotool getwindowname "$window")" != "Sea Brawl" ] || echo "$window"; done; }
            ()sh" + command +
                   R"sh(
            ); status=$?
            kill $server
            exit $status)sh");
    }

    test::TempFolder folder;
};

// A terminal closed under the game (HUP) is no kill either.
TEST_F(Program, SignalsAreAnOrderlyQuit) {
    for (const char* signal : {"INT", "TERM", "HUP"}) {
        const test::Outcome outcome = RunUntilSignal("seabrawl", signal);
        EXPECT_EQ(outcome.status, 0) << signal << ": " << outcome.errors;
    }
}

// As when the game's log went through a pipe to a terminal that has been closed since.
TEST_F(Program, ALogThatNobodyReadsAnyMoreEndsNothing) {
    folder.Write("seabrawl/settings.json", R"({"countryLookupUrl": "", "lanDiscovery": "loopback", "unknown": 1})");
    const test::Outcome outcome = RunUntilSignal("mkfifo log; (: <log &); seabrawl 2>log", "TERM");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

TEST_F(Program, TheDevelopersProgramRunsTheGameAndThePreview) {
    for (const char* program : {"seabrawl-dev", "seabrawl-dev --preview"}) {
        const test::Outcome outcome = RunUntilSignal(program, "TERM");
        EXPECT_EQ(outcome.status, 0) << program << ": " << outcome.errors;
        EXPECT_THAT(outcome.errors, testing::Not(testing::ContainsRegex("Missing|Exception"))) << program;
    }
}

TEST_F(Program, OnlyTheDevelopersProgramHoldsTheDevelopersLibraries) {
    for (const std::string symbol : {"ImGui::", "rttr::", "ConsoleWindow::"}) {
        EXPECT_EQ(Run("nm -C \"$(command -v seabrawl-dev)\" | grep -q " + symbol).status, 0) << symbol;
        EXPECT_EQ(Run("nm -C \"$(command -v seabrawl)\" | grep -q " + symbol).status, 1) << symbol;
    }
}

TEST_F(Program, FindsItsAssetsWhenInstalledAndSaysWhenThereAreNone) {
    const test::Outcome bare = Run("mkdir bin share && cp \"$(command -v seabrawl)\" bin && timeout 60 bin/seabrawl");
    EXPECT_EQ(bare.status, 1);
    EXPECT_THAT(bare.errors, HasSubstr("share/seabrawl"));

    Run("ln -s '" SEABRAWL_BAKED_ASSETS "' share/seabrawl");
    const test::Outcome installed = RunUntilSignal("bin/seabrawl", "TERM");
    EXPECT_EQ(installed.status, 0) << installed.errors;
}

TEST_F(Program, SaysSoWhenNoFontCanBeRead) {
    Run("mkdir -p bin share/seabrawl/fonts && cp \"$(command -v seabrawl)\" bin && "
        "for file in '" SEABRAWL_BAKED_ASSETS
        "'/*; do [ \"${file##*/}\" = fonts ] || ln -s \"$file\" share/seabrawl; done && "
        "touch share/seabrawl/fonts/Lato-Black.ttf share/seabrawl/fonts/Lato-Bold.ttf "
        "share/seabrawl/fonts/wqy-microhei.ttc");
    const test::Outcome empty = Run("timeout 60 bin/seabrawl");
    EXPECT_EQ(empty.status, 1);
    EXPECT_THAT(empty.errors, HasSubstr("No text can be drawn: fonts/Lato-Black.ttf and fonts/wqy-microhei.ttc"));
}

TEST_F(Program, SaysWhyItCannotRun) {
    const auto expectRefusal = [&](const std::string& command, int status, const std::string& reason) {
        const test::Outcome outcome = Run("timeout 60 env " + command);
        EXPECT_EQ(outcome.status, status) << command;
        EXPECT_THAT(outcome.errors, HasSubstr(reason));
    };
    expectRefusal("seabrawl --fulscreen", 2, "Unknown option \"--fulscreen\"");
    expectRefusal("SDL_VIDEODRIVER=x11 seabrawl", 1, "no display");
    expectRefusal("SDL_VIDEODRIVER=dummy seabrawl", 1, "OpenGL ES 3.0");
    {
        const DataFolder firstCopy(folder.Path());
        expectRefusal("seabrawl", 1, "already running");
    }
    folder.Write("seabrawl/settings.json", "{");
    expectRefusal("seabrawl", 1, "settings.json is not valid JSON");
    folder.Write("seabrawl/settings.json", "{}");

    // Installed, with every picture and nothing to say where they are.
    Run("mkdir -p bin share/seabrawl && cp \"$(command -v seabrawl)\" bin && ln -s '" SEABRAWL_BAKED_ASSETS
        "'/* share/seabrawl && rm share/seabrawl/sprites.json && : >share/seabrawl/sprites.json");
    expectRefusal("bin/seabrawl", 1,
                  "The game's files are damaged: sprites.json is empty (" + folder.Path() +
                      "/share/seabrawl/sprites.json). Installing the game again mends them.");
}

// On a display of its own, the reason waits in a box until the player has read it.
TEST_F(Program, ShowsWhyItCannotRunInABoxThatWaitsForTheEnterKey) {
    folder.Write("seabrawl/settings.json", "{");
    const test::Outcome outcome = RunOnDisplay(R"sh(
        seabrawl & game=$!
        for _ in $(seq 100); do
            box=$(boxes | head -n 1)
            [ -z "$box" ] || break
            sleep 0.1
        done
        sleep 1
        kill -0 $game && [ -n "$box" ] && echo waiting
        xdotool key --window "$box" Return
        timeout 20 tail --pid=$game -f /dev/null
        kill $game 2>/dev/null
        wait $game)sh");
    EXPECT_EQ(outcome.status, 1) << outcome.errors;
    EXPECT_EQ(outcome.output, "waiting\n");
    EXPECT_THAT(outcome.errors, HasSubstr("settings.json is not valid JSON"));
}

// On a screen smaller than the game, its window keeps the game's shape and stays whole; on a larger one it has the
// game's own size. Either way it is centred.
TEST_F(Program, ItsWindowFitsTheScreenItOpensOn) {
    for (const auto& [screen, place] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1024x768", "0 96 1024 576"}, {"800x600", "0 75 800 450"}, {"1920x1080", "320 180 1280 720"}}) {
        const test::Outcome outcome = RunOnDisplay(R"sh(
            unset SDL_VIDEODRIVER
            seabrawl 2>/dev/null & game=$!
            for _ in $(seq 300); do
                window=$(xdotool search --onlyvisible --name '^Sea Brawl$' | head -1)
                [ -z "$window" ] || break
                sleep 0.1
            done
            eval "$(xdotool getwindowgeometry --shell "$window")"
            echo "$X $Y $WIDTH $HEIGHT"
            kill $game; wait $game)sh",
                                                   screen);
        EXPECT_EQ(outcome.output, std::string(place) + "\n") << screen << ": " << outcome.errors;
    }
}

// A signal to quit closes the box, which a process of its own may show, and the program ends as it would after OK.
TEST_F(Program, TheBoxThatSaysWhyItCannotRunClosesOnASignalToQuit) {
    folder.Write("seabrawl/settings.json", "{");
    const test::Outcome outcome = RunOnDisplay(R"sh(
        for signal in TERM INT HUP; do
            seabrawl 2>/dev/null & game=$!
            for _ in $(seq 100); do [ -z "$(boxes)" ] || break; sleep 0.1; done
            [ -n "$(boxes)" ] || echo "$signal: no box"
            kill -$signal $game
            timeout 20 tail --pid=$game -f /dev/null || { echo "$signal: still running"; kill -KILL $game; }
            wait $game; echo "$signal: $?"
            for _ in $(seq 50); do [ -n "$(boxes)" ] || break; sleep 0.1; done
            [ -z "$(boxes)" ] || echo "$signal: the box stays"
        done)sh");
    EXPECT_EQ(outcome.output, "TERM: 1\nINT: 1\nHUP: 1\n") << outcome.errors;
}

}  // namespace
}  // namespace sb
