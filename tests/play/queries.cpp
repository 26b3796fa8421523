/*
 * Turns the text of a query into a function that reads one value from the running game as a
 * string, and a relation with its wanted value into a test of such a string. Parsing is kept apart
 * from reading: an unknown name or relation throws UsageError at once, while a value that cannot
 * be had throws Failure only when the query runs. ParseQuery tries the plain names first, then
 * NAME:ARGUMENT, then the game's own queries.
 */
#include "play/queries.h"

#include <fmt/format.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/render/draw_list.h"
#include "framework/parse.h"
#include "play/driver.h"
#include "play/game_probe.h"
#include "play/screen.h"
#include "play/words.h"

namespace sb::play {
namespace {

// The first match that some camera sees gives the answer; matches without a camera are passed
// over. The height is flipped, so on a screen 720 high a centre at y 100 reads as 620.
std::string PositionOf(Driver& /*driver*/, const std::string& path) {
    for (const GameObject* object : FindByPath(path)) {
        if (const std::optional<Vec2> centre = CentreOf(*object)) {
            return fmt::format("{} {}", std::lround(centre->x), std::lround(FlipY(*centre).y));
        }
    }
    throw Failure(fmt::format("no active object {} is on the screen", path));
}

// "sound:coin" looks up "audio/coin.wav". A sound that has no entry yet reads as 0 rather than
// failing.
std::string TimesPlayed(Driver& driver, const std::string& name) {
    const auto found = driver.audio.timesPlayed.find(fmt::format("audio/{}.wav", name));
    return std::to_string(found == driver.audio.timesPlayed.end() ? 0 : found->second);
}

// The first two fields of statm are the total and the resident size, both in pages. With pages of
// 4096 bytes, 2000 resident pages read as 8000.
std::string ResidentKilobytes(Driver& /*driver*/) {
    long size = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> size >> resident;
    return std::to_string(resident * sysconf(_SC_PAGESIZE) / 1024);
}

std::string HeapKilobytes(Driver& /*driver*/) {
    const auto heap = mallinfo2();
    // Large blocks that malloc maps on their own are missing from uordblks, so hblkhd has to be
    // added.
    return std::to_string((heap.uordblks + heap.hblkhd) / 1024);
}

// What `note NAME QUERY` kept, in this run or one before it on the same data folder.
std::string Noted(Driver& driver, const std::string& name) {
    std::ifstream file(std::filesystem::path(driver.NotesPath()) / name);
    if (!file) throw Failure(fmt::format("nothing is noted as {}", name));
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A set is sorted, so the same names give the same text in whatever order they were met.
std::string Listed(const std::set<std::string>& names) {
    return fmt::format("{}", fmt::join(names, " "));
}

// The keys are views of literals, which outlive the map. Reading "drawcalls" is not passive: it
// calls for a draw to count the batches.
const std::map<std::string_view, Query> kPlainQueries = {
    {"scene", [](Driver& driver) { return driver.engine.world.SceneName(); }},
    {"objects", [](Driver& driver) { return std::to_string(driver.engine.world.ObjectCount()); }},
    {"resident", ResidentKilobytes},
    {"heap", HeapKilobytes},
    {"dialogs", [](Driver&) { return Listed(AllDialogs()); }},
    {"visited", [](Driver& driver) { return Listed(driver.visited); }},
    {"texts", [](Driver&) { return VisibleTexts(); }},
    {"quit", [](Driver& driver) { return driver.engine.HasQuit() ? "1" : "0"; }},
    {"url", [](Driver& driver) { return driver.system.lastUrl; }},
    {"music", [](Driver& driver) { return driver.audio.loops.empty() ? "0" : "1"; }},
    {"drawcalls", [](Driver& driver) { return std::to_string(driver.engine.Draw().Batches().size()); }},
};

// Those written NAME:ARGUMENT.
const std::map<std::string_view, std::function<std::string(Driver&, const std::string&)>> kQueriesWithArgument = {
    {"text", [](Driver&, const std::string& path) { return TextAt(path); }},
    {"visible", [](Driver&, const std::string& path) { return IsVisible(path) ? "1" : "0"; }},
    {"position", PositionOf},
    {"sound", TimesPlayed},
    {"note", Noted},
};

const std::map<std::string_view, std::function<bool(double, double)>> kOrderings = {
    {"<", std::less()},
    {"<=", std::less_equal()},
    {">", std::greater()},
    {">=", std::greater_equal()},
};

// "1.0" equals "1" as a number, while "abc" equals only itself. From 1e15 up only the text counts:
// 638000000000000000 and 638000000000000001 become the same double, yet are not equal here.
bool AreEqual(const std::string& a, const std::string& b) {
    // Whole numbers such as date ticks can differ by less than a double resolves.
    constexpr double kLargestExactNumber = 1e15;
    const std::optional<double> number = ParseNumber<double>(a);
    return a == b || (number && std::abs(*number) < kLargestExactNumber && number == ParseNumber<double>(b));
}

}  // namespace

Query ParseQuery(std::string_view text) {
    if (const auto plain = kPlainQueries.find(text); plain != kPlainQueries.end()) return plain->second;
    // Without a colon, find returns the largest size, which fails the test; so does a colon at the
    // very end, since the argument would be empty. Only the first colon splits: "text:a:b" asks
    // for "a:b".
    if (const std::size_t colon = text.find(':'); colon < text.size() - 1) {
        if (const auto found = kQueriesWithArgument.find(text.substr(0, colon)); found != kQueriesWithArgument.end()) {
            // The argument is copied into a string because the query may outlive the text that the
            // view points to.
            return [read = found->second, argument = std::string(text.substr(colon + 1))](Driver& driver) {
                return read(driver, argument);
            };
        }
    }
    if (Query query = ParseGameQuery(text)) return query;
    throw UsageError(fmt::format("unknown query \"{}\"", text));
}

Comparison ParseComparison(std::string_view relation, std::string_view wanted) {
    if (relation == "contains") {
        return [part = std::string(wanted)](const std::string& value) { return value.find(part) != std::string::npos; };
    }
    if (relation == "==" || relation == "!=") {
        // "!=" is the exact opposite of "==", so 1.0 != 1 does not hold.
        return [other = std::string(wanted), equal = relation == "=="](const std::string& value) {
            return AreEqual(value, other) == equal;
        };
    }
    const auto ordering = kOrderings.find(relation);
    if (ordering == kOrderings.end()) throw UsageError(fmt::format("unknown comparison \"{}\"", relation));
    // Read once, while parsing, so the returned test needs only to convert the value.
    const double bound = Words(wanted).NextNumber("a number");
    return [holds = ordering->second, bound](const std::string& value) {
        // A value that is not a number fails each ordering: "abc" is neither < 5 nor >= 5.
        const std::optional<double> number = ParseNumber<double>(value);
        return number && holds(*number, bound);
    };
}

}  // namespace sb::play
