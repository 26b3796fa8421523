/*
 * Poses an SVG element by rewriting its attributes for one phase of a motion list. ApplyMotions
 * splits the list and parses each entry's numbers into Arguments; ApplyLook handles motions that
 * change opacity, path or display, and Transform turns the others into text that is gathered and
 * put before the element's own transform. Opacity, path and transform build on the values already
 * there, so a second call on the same element compounds with the first.
 */
#include "bake/motion.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "bake/error.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

// Rounded, so that equal poses give equal text and are drawn and stored once.
std::string Format(double value) {
    // Adding 0.0 turns a negative zero into zero: -0.00001 rounds to -0, which would print as "-0"
    // and differ from an equal pose's "0".
    return fmt::format("{}", std::round(value * 1e4) / 1e4 + 0.0);
}

void SetAttribute(pugi::xml_node element, const char* name, const std::string& value) {
    element.remove_attribute(name);
    element.append_attribute(name) = value.c_str();
}

// The numbers of one motion: some fixed ones, then either a wave's or keyframes.
class Arguments {
public:
    Arguments(std::string_view text, double phase) : numbers(ParseNumbers(text)), t(phase) {}

    // Unchecked, so callers first call Wave or Keyframes, which throw when the fixed numbers are
    // missing.
    double operator[](size_t index) const { return numbers[index]; }

    // The sine wave whose optional phase and cycles follow `fixed` numbers.
    double Wave(size_t fixed) const {
        if (numbers.size() < fixed || numbers.size() > fixed + 2) {
            throw BakeError("takes {} to {} numbers", fixed, fixed + 2);
        }
        const double phase = numbers.size() > fixed ? numbers[fixed] : 0;
        const double cycles = numbers.size() > fixed + 1 ? numbers[fixed + 1] : 1;
        // The phase counts in turns. "swing 10 40 20" gives neither option, so at t = 0.25 the
        // sine is 1 and the angle 10 degrees. A whole number of cycles makes t = 0 and t = 1
        // agree.
        return std::sin(2 * std::numbers::pi * (t * cycles + phase));
    }

    // The value of the evenly spread keyframes that follow `fixed` numbers.
    double Keyframes(size_t fixed) const {
        if (numbers.size() <= fixed) throw BakeError("takes at least {} numbers", fixed + 1);
        const auto keys = std::span(numbers).subspan(fixed);
        // "movex 0 4 0" at t = 0.25 gives position 0.5, half way from the first key to the second,
        // hence 2.
        const double position = t * static_cast<double>(keys.size() - 1);
        const auto index = static_cast<size_t>(position);
        // At t = 1 the index is already that of the last key, so the next one is clamped to it.
        return std::lerp(keys[index], keys[std::min(index + 1, keys.size() - 1)], position - std::floor(position));
    }

private:
    std::vector<double> numbers;
    double t;
};

std::string Translate(double x, double y) {
    return fmt::format("translate({} {}) ", Format(x), Format(y));
}

std::string Rotate(double degrees, double x, double y) {
    return fmt::format("rotate({} {} {}) ", Format(degrees), Format(x), Format(y));
}

std::string Scale(double scaleX, double scaleY, double x, double y) {
    // The renderer ignores a transform that has no inverse, and would draw the element at full size.
    constexpr double kLeast = 0.001;
    // Zero and tiny negative factors become 0.001 too, a value that rounding to four decimals
    // keeps.
    const auto factor = [](double value) { return Format(std::abs(value) < kLeast ? kLeast : value); };
    // Read from right to left: the point (x, y) goes to the origin, the scaling happens there, and
    // the point goes back, so it stays in place.
    return fmt::format("{}scale({} {}) {}", Translate(x, y), factor(scaleX), factor(scaleY), Translate(-x, -y));
}

std::string Transform(std::string_view name, const Arguments& args) {
    if (name == "swing") {
        // Computed in its own statement because call arguments are evaluated in no fixed order,
        // and args[0] must wait for the count check.
        const double wave = args.Wave(3);
        return Rotate(args[0] * wave, args[1], args[2]);
    }
    if (name == "sway") {
        const double wave = args.Wave(2);
        return Translate(args[0] * wave, args[1] * wave);
    }
    if (name == "pulse") {
        const double wave = args.Wave(4);
        return Scale(1 + args[0] * wave, 1 + args[1] * wave, args[2], args[3]);
    }
    if (name == "rotate") {
        const double degrees = args.Keyframes(2);
        return Rotate(degrees, args[0], args[1]);
    }
    if (name == "scale" || name == "scalex") {
        const double factor = args.Keyframes(2);
        return Scale(factor, name == "scale" ? factor : 1, args[0], args[1]);
    }
    if (name == "movex") return Translate(args.Keyframes(0), 0);
    if (name == "movey") return Translate(0, args.Keyframes(0));
    throw BakeError("no such motion");
}

// Applies a motion that changes an attribute other than the transform; false for any other motion.
bool ApplyLook(pugi::xml_node element, std::string_view name, const Arguments& args) {
    if (name == "opacity") {
        // A missing opacity counts as 1, and an existing one is multiplied rather than replaced.
        SetAttribute(element, "opacity", Format(element.attribute("opacity").as_double(1) * args.Keyframes(0)));
    } else if (name == "morph") {
        if (!element.attribute("d") || !element.attribute("data-d")) throw BakeError("needs both d and data-d");
        // The wave's -1 to 1 becomes 0 to 1, from d to data-d; without a phase, t = 0 lies half
        // way.
        SetAttribute(
            element, "d",
            BlendPaths(element.attribute("d").value(), element.attribute("data-d").value(), (1 + args.Wave(0)) / 2));
    } else if (name == "show" || name == "hide") {
        SetAttribute(element, "display", name == "show" ? "inline" : "none");
    } else {
        return false;
    }
    return true;
}

const char* TransformAttribute(std::string_view tag) {
    if (tag == "pattern") return "patternTransform";
    return tag.ends_with("Gradient") ? "gradientTransform" : "transform";
}

// One command of path data with all the numbers that follow it.
struct PathCommand {
    char letter;
    std::vector<double> numbers;

    // An arc's two flags are single digits, which need no separator and cannot be blended.
    bool IsFlag(size_t index) const { return (letter == 'a' || letter == 'A') && (index % 7 == 3 || index % 7 == 4); }
};

// Groups numbers under the letter before them, so "M0 0 5 5" is one command with four numbers.
// Each branch takes something off the front or throws, which ends the loop.
std::vector<PathCommand> ParsePath(std::string_view data) {
    std::vector<PathCommand> commands;
    while (!data.empty()) {
        const unsigned char next = data.front();
        if (std::isspace(next) || next == ',') {
            data.remove_prefix(1);
        } else if (std::isalpha(next)) {
            commands.push_back({data.front(), {}});
            data.remove_prefix(1);
        } else if (commands.empty()) {
            throw BakeError("path data must start with a command");
        } else if (PathCommand& last = commands.back(); last.IsFlag(last.numbers.size())) {
            // Must come before TakeNumber: in "a5 5 0 0110 0" the flags are 0 and 1 and the next
            // number is 10, where TakeNumber would read 110.
            last.numbers.push_back(next - '0');
            data.remove_prefix(1);
        } else if (const std::optional<double> number = TakeNumber(data)) {
            last.numbers.push_back(*number);
        } else {
            throw BakeError("bad path data at \"{:.20}\"", data);
        }
    }
    return commands;
}

}  // namespace

void ApplyMotions(pugi::xml_node element, std::string_view motions, double t) {
    std::string transform;
    for (std::string_view motion : Split(motions, ";")) {
        const std::vector<std::string_view> words = Split(motion);
        if (words.empty()) continue;
        const std::string_view name = words.front();
        Within(name, [&] {
            const Arguments args(std::string_view(name.end(), motion.end()), t);
            // ApplyLook goes first, as Transform throws for names it does not know.
            if (!ApplyLook(element, name, args)) transform += Transform(name, args);
        });
    }
    if (transform.empty()) return;
    const char* attribute = TransformAttribute(element.name());
    // Read before SetAttribute removes it. The element's own transform stands last and so acts
    // first, which puts the motions' points in the coordinates outside it.
    transform += element.attribute(attribute).value();
    if (transform.back() == ' ') transform.pop_back();
    SetAttribute(element, attribute, transform);
}

std::string BlendPaths(std::string_view from, std::string_view to, double amount) {
    const std::vector<PathCommand> start = ParsePath(from), end = ParsePath(to);
    if (start.size() != end.size()) throw BakeError("d has {} commands and data-d {}", start.size(), end.size());
    std::string blend;
    for (size_t i = 0; i < start.size(); ++i) {
        const PathCommand &a = start[i], &b = end[i];
        if (a.letter != b.letter || a.numbers.size() != b.numbers.size()) {
            throw BakeError("command {} is {} with {} numbers in d, but {} with {} in data-d", i + 1, a.letter,
                            a.numbers.size(), b.letter, b.numbers.size());
        }
        blend += a.letter;
        for (size_t n = 0; n < a.numbers.size(); ++n) {
            if (n > 0) blend += ' ';
            // Flags come from `from` and the rest is mixed, so "M0 0" and "M10 4" at 0.25 give
            // "M2.5 1".
            blend += Format(a.IsFlag(n) ? a.numbers[n] : std::lerp(a.numbers[n], b.numbers[n], amount));
        }
    }
    return blend;
}

}  // namespace sb::bake
