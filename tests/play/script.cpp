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
constexpr int kRepeatRounds = 100;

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

// `autoplay SECONDS [SEAT]`: seat 0 unless another is named.
Action ParseAutoplay(Words& words) {
    const double seconds = NextSeconds(words);
    const int seat = words.AtEnd() ? 0 : words.NextInteger("a seat's number");
    if (seat < 0) throw UsageError("seats are numbered from 0");
    return Call(Autoplay, seconds, seat);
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

// Whether a query stands as the rest of a line wants it: `QUERY OP VALUE`. A query that has no value yet does not.
// The wanted value may be another query, in double braces: `{{note:gold}}`. `seen` says what the last look found.
using Check = std::function<bool(Driver&, std::string& seen)>;

Check ParseCondition(Words& words) {
    const Query query = ParseQuery(words.Next("a query"));
    const std::string relation(words.Next("a comparison"));
    const std::string_view wanted = words.Rest();
    std::optional<Query> wantedQuery;
    if (wanted.size() > 4 && wanted.starts_with("{{") && wanted.ends_with("}}")) {
        wantedQuery = ParseQuery(wanted.substr(2, wanted.size() - 4));
    }
    const Comparison fixed = wantedQuery ? Comparison() : ParseComparison(relation, wanted);
    return [=](Driver& driver, std::string& seen) {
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
}

// `expect` is `until` without patience: a query that has no value yet is waited for like any other.
Action ParseCheck(Words& words, double patience) {
    return Call([check = ParseCondition(words), patience](Driver& driver) {
        std::string seen;
        if (!driver.WaitUntil([&] { return check(driver, seen); }, patience)) throw Failure(seen);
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
    {"autoplay", ParseAutoplay},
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
    if (!open_.empty()) {
        throw UsageError(AtLine(open_.back().number, open_.back().text, UsageError("it has no \"end\"")));
    }
}

void Script::ReadLine(int number, const std::string& text) {
    if (text.starts_with(kOptionsHeader)) {
        ApplyOptionsHeader(Words(std::string_view(text).substr(kOptionsHeader.size())), options_);
        return;
    }
    if (text.starts_with(kSettingsHeader)) {
        options_.settings += text.substr(kSettingsHeader.size()) + '\n';
        return;
    }
    if (text.empty() || text.starts_with('#')) return;
    Words words(text);
    const std::string_view command = words.Next("a command");
    if (command == "repeat") return OpenRepeat(number, text, words);
    if (command == "end") {
        words.ExpectEnd();
        if (open_.empty()) throw UsageError("no \"repeat\" is open");
        return open_.pop_back();
    }
    const auto found = kCommands.find(command);
    if (found == kCommands.end()) throw UsageError(fmt::format("unknown command \"{}\"", command));
    Line line{number, text, found->second(words)};
    words.ExpectEnd();
    (open_.empty() ? lines_ : *open_.back().body).push_back(std::move(line));
}

// `repeat until QUERY OP VALUE`: plays the lines up to its `end` for as long as the condition does not hold before
// them, kRepeatRounds times at most. How long that may take is up to the script, by what a round does.
void Script::OpenRepeat(int number, const std::string& text, Words& words) {
    if (words.Next("\"until\"") != "until") throw UsageError("\"repeat\" goes on with \"until\"");
    auto body = std::make_shared<Lines>();
    Action action = [body, check = ParseCondition(words)](Driver& driver, std::ostream& output) {
        std::string seen;
        for (int rounds = 0; !check(driver, seen); ++rounds) {
            if (rounds == kRepeatRounds) throw Failure(fmt::format("{} after {} rounds", seen, rounds));
            RunLines(*body, driver, output);
        }
    };
    (open_.empty() ? lines_ : *open_.back().body).push_back({number, text, std::move(action)});
    open_.push_back({number, text, std::move(body)});
}

void Script::Run(Driver& driver, std::ostream& output) const {
    RunLines(lines_, driver, output);
}

void Script::RunLines(const Lines& lines, Driver& driver, std::ostream& output) {
    for (const Line& line : lines) {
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
