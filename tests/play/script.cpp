#include "play/script.h"

#include <fmt/core.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "play/autoplay.h"
#include "play/driver.h"
#include "play/game_probe.h"
#include "play/monkey.h"
#include "play/queries.h"
#include "play/screen.h"
#include "play/words.h"

namespace sb::play {
namespace {

using Action = Script::Action;
using Kind = InputEvent::Kind;

constexpr std::string_view kOptionsHeader = "# play-options:";
constexpr std::string_view kSettingsHeader = "# play-settings:";

const std::map<std::string_view, Kind> kFingerPhases = {
    {"down", Kind::FingerDown}, {"move", Kind::FingerMove}, {"up", Kind::FingerUp}, {"cancel", Kind::FingerCancel}};

const std::map<std::string_view, Key> kKeys = {
    {"back", Key::Back},   {"menu", Key::Menu},     {"pause", Key::Pause}, {"backspace", Key::Backspace},
    {"enter", Key::Enter}, {"delete", Key::Delete}, {"tab", Key::Tab},     {"grave", Key::Grave},
    {"left", Key::Left},   {"right", Key::Right},   {"up", Key::Up},       {"down", Key::Down},
    {"home", Key::Home},   {"end", Key::End}};

const std::map<std::string_view, Kind> kApplicationEvents = {{"pause", Kind::Pause}, {"resume", Kind::Resume}};

template <class Value>
const Value& NextOf(const std::map<std::string_view, Value>& choices, Words& words, std::string_view what) {
    const std::string_view word = words.Next(fmt::format("a {}", what));
    const auto found = choices.find(word);
    if (found == choices.end()) throw UsageError(fmt::format("unknown {} \"{}\"", what, word));
    return found->second;
}

// An action that prints nothing: `act` is called with the driver and the arguments.
Action Call(auto act, auto... arguments) {
    return [=](Driver& driver, std::ostream&) { std::invoke(act, driver, arguments...); };
}

double NextSeconds(Words& words) {
    const double seconds = words.NextNumber("a number of seconds");
    if (seconds < 0) throw UsageError("time cannot run backward");
    return seconds;
}

Action ParseFinger(Words& words) {
    const int finger = words.NextInteger("a finger's number");
    const Kind kind = NextOf(kFingerPhases, words, "finger movement");
    const Vec2 point = FlipY({words.NextNumber("X"), words.NextNumber("Y")});
    return Call([=](Driver& driver) {
        driver.Touch(kind, finger, point);
        driver.Step();
    });
}

Action ParseApplicationEvent(Words& words) {
    const std::string_view event = words.Next("an application event");
    // The system ends the process at once, as a phone does to a game in the background: no hook runs and nothing
    // more is saved. The next run of the case plays on what the data folder holds.
    if (event == "kill") return Call([](Driver&) { std::raise(SIGKILL); });
    // The terminal that started the game is closed under it: the signal comes as it would to the game.
    if (event == "hangup") {
        return Call([](Driver& driver) {
            std::raise(SIGHUP);
            driver.Step();
        });
    }
    const auto found = kApplicationEvents.find(event);
    if (found == kApplicationEvents.end()) throw UsageError(fmt::format("unknown application event \"{}\"", event));
    return Call([kind = found->second](Driver& driver) {
        driver.input.Push({.kind = kind});
        driver.Step();
    });
}

Action ParseSet(Words& words) {
    const std::string_view target = words.Next("profile.NAME");
    return Call(ParseAssignment(target, words.Rest("a value")));
}

Action ParsePrint(Words& words) {
    return [query = ParseQuery(words.Rest("a query"))](Driver& driver, std::ostream& output) {
        output << query(driver) << '\n' << std::flush;
    };
}

// Keeps a value for the runs that follow on the same data folder, where `note:NAME` reads it.
Action ParseNote(Words& words) {
    const std::string name(words.Next("a name"));
    if (name.find_first_of("/\\.") != std::string::npos) throw UsageError(fmt::format("\"{}\" is not a name", name));
    return Call([name, query = ParseQuery(words.Rest("a query"))](Driver& driver) {
        const std::filesystem::path notes = driver.NotesPath();
        std::filesystem::create_directories(notes);
        std::ofstream(notes / name) << query(driver);
    });
}

// `expect` is `until` without patience. A query that has no value yet is waited for like any other. The wanted value
// may be another query, in double braces: `{{note:gold}}`.
Action ParseCheck(Words& words, double patience) {
    const Query query = ParseQuery(words.Next("a query"));
    const std::string relation(words.Next("a comparison"));
    const std::string_view wanted = words.Rest();
    std::optional<Query> wantedQuery;
    if (wanted.size() > 4 && wanted.starts_with("{{") && wanted.ends_with("}}")) {
        wantedQuery = ParseQuery(wanted.substr(2, wanted.size() - 4));
    }
    const Comparison fixed = wantedQuery ? Comparison() : ParseComparison(relation, wanted);
    return Call([=](Driver& driver) {
        std::string seen;
        const auto check = [&] {
            try {
                const std::string value = query(driver);
                seen = "saw \"" + value + '"';
                if (!wantedQuery) return fixed(value);
                const std::string other = (*wantedQuery)(driver);
                seen += fmt::format(" against \"{}\"", other);
                return ParseComparison(relation, other)(value);
            } catch (const Failure& noValue) {
                seen = noValue.what();
                return false;
            }
        };
        if (!driver.WaitUntil(check, patience)) throw Failure(seen);
    });
}

const std::map<std::string_view, Action (*)(Words&)> kCommands = {
    {"wait", [](Words& words) { return Call(&Driver::Wait, NextSeconds(words)); }},
    {"stall", [](Words& words) { return Call(&Driver::Stall, NextSeconds(words)); }},
    {"click", [](Words& words) { return Call(&Driver::Click, std::string(words.Rest("a path"))); }},
    {"finger", ParseFinger},
    {"key", [](Words& words) { return Call(&Driver::PressKey, NextOf(kKeys, words, "key")); }},
    {"type", [](Words& words) { return Call(&Driver::Type, std::string(words.Rest("a text"))); }},
    {"app", ParseApplicationEvent},
    {"autoplay", [](Words& words) { return Call(Autoplay, NextSeconds(words)); }},
    {"monkey", [](Words& words) { return Call(RunMonkey, NextSeconds(words)); }},
    {"home", [](Words&) { return Call(GoHome); }},
    {"set", ParseSet},
    {"ledger", [](Words&) { return Call(OpenLedger); }},
    {"print", ParsePrint},
    {"note", ParseNote},
    {"expect", [](Words& words) { return ParseCheck(words, 0); }},
    {"until", [](Words& words) { return ParseCheck(words, Driver::kUntilPatience); }},
    {"screenshot", [](Words& words) { return Call(&Driver::Screenshot, std::string(words.Rest("a file name"))); }},
};

std::string AtLine(int number, std::string_view line, const std::exception& error) {
    return fmt::format("line {}: {}: {}", number, line, error.what());
}

void ApplyOptionsHeader(Words words, Options& options) {
    std::vector<std::string> arguments;
    while (!words.AtEnd()) arguments.emplace_back(words.Next("an option"));
    const std::vector<std::string> others = ApplyArguments(arguments, options);
    if (!others.empty()) throw UsageError(fmt::format("\"{}\" is not an option", others.front()));
}

}  // namespace

Script::Script(std::string_view text) {
    std::istringstream stream{std::string(text)};
    int number = 1;
    for (std::string line; std::getline(stream, line); ++number) {
        try {
            ReadLine(number, std::string(Words(line).Rest()));
        } catch (const UsageError& error) {
            throw UsageError(AtLine(number, line, error));
        }
    }
}

void Script::ReadLine(int number, const std::string& text) {
    if (text.starts_with(kOptionsHeader)) {
        ApplyOptionsHeader(Words(std::string_view(text).substr(kOptionsHeader.size())), options_);
    } else if (text.starts_with(kSettingsHeader)) {
        options_.settings += text.substr(kSettingsHeader.size()) + '\n';
    } else if (!text.empty() && !text.starts_with('#')) {
        Words words(text);
        lines_.push_back({number, text, NextOf(kCommands, words, "command")(words)});
        words.ExpectEnd();
    }
}

void Script::Run(Driver& driver, std::ostream& output) const {
    for (const Line& line : lines_) {
        try {
            line.action(driver, output);
        } catch (const UsageError& error) {
            throw UsageError(AtLine(line.number, line.text, error));
        } catch (const std::exception& error) {
            throw Failure(AtLine(line.number, line.text, error));
        }
    }
}

}  // namespace sb::play
