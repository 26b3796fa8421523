/*
 * Registers a few types with RTTR and runs console lines against them. A line is split into
 * parameters, nested commands are run for their results, and the first overload whose parameters
 * all convert is called and its result turned into text. Commands come from an object or from a
 * type alone, and collect in a registry that outlives each test, so the fixture clears it before
 * and after.
 */
#include "devconsole/console_commands.h"

#include <gmock/gmock.h>

#include <numeric>
#include <rttr/registration>

#include "support/sandbox.h"

namespace sb::DUvavaveza {
namespace {

using namespace ConsoleCommands;

enum class Tide { Low, High };

// The virtual destructor and RTTR_ENABLE let RTTR find the real type behind a Harbour pointer.
// Moor needs an object to run on, while the static Half does not.
struct Harbour {
    virtual ~Harbour() = default;
    // The count shows whether the command ran, how often and on which object.
    int Moor() { return ++boats; }
    static float Half(float value) { return value / 2; }

    int boats = 0;
    RTTR_ENABLE()
};

struct Lighthouse : Harbour {
    RTTR_ENABLE(Harbour)
};

std::string Echo(const std::string& text) {
    return text;
}
int Twice(int number) {
    return 2 * number;
}
std::string TwiceText(std::string text) {
    return text + text;
}
int Add(int a, int b, int c) {
    return a + b + c;
}
int Sum(const std::vector<int>& numbers) {
    return std::accumulate(numbers.begin(), numbers.end(), 0);
}
Vec2 Swap(Vec2 place) {
    return {place.y, place.x};
}
bool Not(bool value) {
    return !value;
}
Tide Turn(Tide tide) {
    return tide == Tide::Low ? Tide::High : Tide::Low;
}
void Sink() {
    throw std::range_error("glub");
}
// No text converts to this pointer, so the command can be registered but never matched.
void Dock(Harbour* /*harbour*/) {}

}  // namespace
}  // namespace sb::DUvavaveza

// Runs during static initialisation, so the types are known before a test asks for them. The two
// forms of Twice are registered with the int first, and that order decides which is tried first.
RTTR_REGISTRATION {
    using namespace sb::DUvavaveza;
    rttr::registration::enumeration<Tide>("Tide")(rttr::value("Low", Tide::Low), rttr::value("High", Tide::High));
    rttr::registration::class_<Harbour>("sea::Harbour")
        .method("Moor", &Harbour::Moor)
        .method("Half", &Harbour::Half)(rttr::parameter_names("value"), Description("Halves it."),
                                        CmdDetail("Exactly."));
    rttr::registration::class_<Lighthouse>("Lighthouse")
        .method("Echo", &Echo)
        .method("ToString", &Echo)
        .method("Twice", &Twice)
        .method("Twice", &TwiceText)
        .method("Add", &Add)
        .method("Sum", &Sum)
        .method("Swap", &Swap)
        .method("Not", &Not)
        .method("Turn", &Turn)
        .method("Sink", &Sink)
        .method("Dock", &Dock);
}

namespace sb::DUvavaveza {
namespace {

class Interpreter : public testing::Test {
protected:
    Interpreter() { RemoveAllCommands(); }
    ~Interpreter() override { RemoveAllCommands(); }

    // The parameters are repeated in the message as they were typed, nested commands included.
    static std::string NoMatch(const std::string& name, const std::string& parameters) {
        return "ERROR: Could not find matching parameter list for command \"" + name + "\" with parameters [" +
               parameters + "].";
    }

    test::LogCapture log;
};

TEST_F(Interpreter, SplitsALine) {
    // Only a space separates, so a tab inside a word stays. A closing quote ends a parameter even
    // without a space, and empty quotes give an empty one. Braces mean the same as brackets and
    // the outer pair is printed as brackets. An opening sign that is never closed counts as an
    // ordinary character.
    const std::pair<const char*, const char*> cases[] = {
        {" \t", ""},
        {"  a   b\tc ", "a|b\tc|"},
        {R"("a  \"b\" c"d "")", R"(a  "b" c|d||)"},
        {R"("open a)", R"("open|a|)"},
        {"[ a [b] ]{c {d}} e", "[a [b]]|[c {d}]|e|"},
        {"[a [b] c", "[a|[b]|c|"},
        {"( 1  \"2 3\" [x])y", "(1 2 3 [x])|y|"},
        {"((1 2) 3)", "((1 2)|3)|"},
        {"(1 a(b", "(1|a(b|"},
    };
    for (const auto& [line, expected] : cases) {
        std::string split;
        // The bar after each parameter makes an empty one visible.
        for (const CommandParameter& parameter : SplitParams(line)) split += parameter.ToString() + "|";
        EXPECT_EQ(split, expected) << line;
    }
}

TEST_F(Interpreter, RunsTheFirstOverloadThatFits) {
    // The provider is passed as a Harbour, yet the commands of Lighthouse have to be found.
    AddCommandProvider(std::shared_ptr<Harbour>(std::make_shared<Lighthouse>()));
    // "twice" takes 21 as an int, but 2.5 and a number too large for an int fall to the text
    // overload, which repeats them. Nested commands go from the inside out: 2 becomes 4, then 8,
    // and 1 + 8 + 3 is 12. A list in first place can supply all the parameters, and what follows
    // it is dropped. A type's name may stand before a static method but not before Moor, and only
    // its last part counts.
    const std::pair<const char*, std::string> cases[] = {
        {"  ", ""},
        {"ECHO \"a  b\"", "a  b"},
        {"moor", "1"},
        {"twice 21", "42"},
        {"twice 2.5", "2.52.5"},
        {"twice 99999999999", "9999999999999999999999"},
        {"half 2.5", "1.25"},
        {"add 1 [twice {twice 2}] 3", "12"},
        {"[echo twice] 4", "8"},
        {"add (1 2 3) dropped", "6"},
        {"sum (1 2 3 4)", "10"},
        {"sum ()", "0"},
        {"swap (1 2.5)", "(2.5, 1)"},
        {"not FALSE", "True"},
        {"turn high", "Low"},
        {"turn 0", "High"},
        {"harbour.HALF 3", "1.5"},
        {"Lighthouse.half 3", "1.5"},

        {"Sail 1", "ERROR: Unknown command \"Sail\""},
        {"tostring a", "ERROR: Unknown command \"tostring\""},
        {"echo [Sail]", "ERROR: Unknown command \"Sail\""},
        {"(echo a)", "ERROR: Unknown command \"(echo a)\""},
        {"harbour.moor", "ERROR: Unknown command \"harbour.moor\""},
        {"sea.harbour.half 1", "ERROR: Unknown command \"sea.harbour.half\""},
        {"Add 1 2 3 4", NoMatch("Add", "1 2 3 4")},
        {"add 1 2", NoMatch("add", "1 2")},
        {"add (1 2 [twice 1])", NoMatch("add", "(1 2 [twice 1])")},
        {"sum (1 x)", NoMatch("sum", "(1 x)")},
        {"swap 1 2", NoMatch("swap", "1 2")},
        {"swap (1 x)", NoMatch("swap", "(1 x)")},
        {"not yes", NoMatch("not", "yes")},
        {"dock a", NoMatch("dock", "a")},
    };
    for (const auto& [line, answer] : cases) EXPECT_EQ(ExecuteCommand(line), answer) << line;
    // An exception from the command itself reaches the caller and is not turned into an ERROR
    // text.
    EXPECT_THROW(ExecuteCommand("sink"), std::range_error);
    // Dock is the only method here with a parameter that cannot be converted, and the log names it
    // once.
    EXPECT_THAT(log.lines, testing::ElementsAre(testing::EndsWith("no supported conversion:\n\nDock\n")));
}

TEST_F(Interpreter, FindsWithoutRunningAndCanBeGivenAnotherTarget) {
    Lighthouse own;
    Harbour other;
    AddCommandProvider(&own);
    EXPECT_EQ(FindCommand("moor")->Declaration(), "Moor()");
    // The name fits but the number of parameters does not, so nothing is found.
    EXPECT_FALSE(FindCommand("moor 1"));
    EXPECT_EQ(own.boats, 0);
    // The outer overload can only be chosen once the nested result is known, so looking for it
    // runs Moor.
    EXPECT_TRUE(FindCommand("twice [moor]"));
    EXPECT_EQ(own.boats, 1) << "a nested command does run";
    // The given target replaces the provider for nested commands too: Moor makes other.boats 1,
    // and twice that is 2.
    EXPECT_EQ(ExecuteCommand("twice [moor]", &other), "2");
    EXPECT_EQ(other.boats, 1);
    // An int is not an object that Moor can run on.
    EXPECT_THROW(ExecuteCommand("moor", 5), std::invalid_argument);
}

TEST_F(Interpreter, ATypeGivesTheStaticMethodsItDeclaresAndHelpDescribesThem) {
    // Without an object only static methods become commands, so Moor is not among them.
    AddCommandProvider({}, rttr::type::get<Harbour>());
    const std::string rule = std::string(89, '-') + "\n";
    const std::string half = "> Half (float value)\n> Halves it.\n";
    // The detail appears in the help for one command. The list of all commands further down leaves
    // it out.
    EXPECT_EQ(GetCommandHelp("HALF"), rule + half + "> Exactly.\n" + rule);
    EXPECT_EQ(GetCommandHelp("Moor"), "Command \"Moor\" not found.");

    // Adding a type again adds its methods again, so Half is now there twice.
    AddCommandProvider({}, rttr::type::get<Harbour>());
    EXPECT_EQ(GetAllCommandHelps(), rule + half + "\n" + half + rule);
    AddCommandProvider({}, rttr::type::get<Lighthouse>());
    // Lighthouse inherits Half but does not declare it, so the count stays at 2.
    EXPECT_EQ(GetCommand("half")->size(), 2u);
    // Commands are sorted by name: Add comes first although Half was added earlier and Echo was
    // registered before it.
    EXPECT_EQ(GetAllCommands().front().front().methodInfo.get_name(), "Add");
}

}  // namespace
}  // namespace sb::DUvavaveza
