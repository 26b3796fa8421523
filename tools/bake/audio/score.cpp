/*
 * Turns note names and written patterns into timed notes. ParsePattern cuts text into bars of
 * steps without judging them; Score::Play walks the bars of a section, repeats the pattern to fill
 * it, and gives each step its pitches, loudness and time. Chord steps are looked up in the
 * section's harmony at the same point of the bar.
 */
#include "bake/audio/score.h"

#include <cmath>
#include <functional>

#include "bake/error.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

constexpr double kAccentGain = 1.4;
constexpr double kSoftGain = 0.5;

// Takes the mark of an accented or a soft step off its end.
double TakeDynamics(std::string_view& step) {
    if (!step.ends_with('!') && !step.ends_with('?')) return 1;
    const double gain = step.ends_with('!') ? kAccentGain : kSoftGain;
    step.remove_suffix(1);
    return gain;
}

// A pitch of 0 stands for the voice's own. Digits pick a note of the current chord, counted from
// 1, and "*" takes all of it. The chord comes as a function so that a harmony is needed just by
// steps that use it.
std::vector<double> PitchesOf(std::string_view step, const std::function<std::vector<double>()>& chord) {
    if (step == "x") return {0};
    if (step == "*") return chord();
    if (step.size() == 1 && step[0] >= '1' && step[0] <= '9') {
        const std::vector<double> pitches = chord();
        const size_t index = step[0] - '1';
        if (index >= pitches.size()) throw BakeError("the chord has no note {}", step);
        return {pitches[index]};
    }
    return {ParsePitch(step)};
}

void CheckFills(const Pattern& pattern, const Section& section) {
    // In a section of 8 bars, patterns of 1, 2, 4 or 8 bars fit, while 3 leaves a remainder of 2.
    // An empty pattern passes, since a section may have no harmony.
    if (!pattern.empty() && section.bars % pattern.size() != 0) {
        throw BakeError("a pattern of {} bars does not fill {} evenly", pattern.size(), section.bars);
    }
}

}  // namespace

double ParsePitch(std::string_view word) {
    // The position of a letter is its distance from C in semitones: D is at 2, E at 4, F at 5.
    constexpr std::string_view kScale = "C D EF G A B";
    const size_t letter = word.empty() ? kScale.npos : kScale.find(word.front());
    if (letter == kScale.npos) {
        const double hertz = ParseNumber(word);
        if (hertz <= 0) throw BakeError("a pitch must be above 0 Hz");
        return hertz;
    }
    // For a word of one letter the count wraps round to a huge number, but the result is merely
    // empty, and the length test below refuses the word.
    const std::string_view accidental = word.substr(1, word.size() - 2);
    if (word.size() < 2 || word.back() < '0' || word.back() > '9' ||
        (!accidental.empty() && accidental != "#" && accidental != "b")) {
        throw BakeError("\"{}\" is not a note such as C4, F#5 or Bb2", word);
    }
    const int semitone = static_cast<int>(letter) + (accidental == "#") - (accidental == "b");
    // A stands 9 semitones above C. C4 gives -9, about 261.6 Hz, and Bb2 gives 12 * -2 + 10 - 9 =
    // -23, about 116.5 Hz.
    const int aboveA4 = 12 * (word.back() - '4') + semitone - 9;
    return 440 * std::exp2(aboveA4 / 12.0);
}

Pattern ParsePattern(std::string_view text) {
    Pattern pattern;
    for (std::string_view bar : Split(text, "|")) {
        const std::vector<std::string_view> steps = Split(bar);
        // Blank bars are dropped, so a silent bar is written ".". This also means that a bar has
        // at least one step, which Play relies on when it divides.
        if (!steps.empty()) pattern.emplace_back(steps.begin(), steps.end());
    }
    if (pattern.empty()) throw BakeError("a pattern needs at least one bar");
    return pattern;
}

std::vector<Note> Score::Play(const Section& section, const Pattern& pattern, double start, double strum) const {
    CheckFills(pattern, section);
    CheckFills(section.harmony, section);
    std::vector<Note> notes;
    size_t firstHeld = 0;  // The notes from here on are those that a "-" lengthens.
    for (int bar = 0; bar < section.bars; ++bar) {
        const std::vector<std::string>& steps = pattern[bar % pattern.size()];
        const double stepSeconds = barSeconds / static_cast<double>(steps.size());
        for (size_t index = 0; index < steps.size(); ++index) {
            std::string_view step = steps[index];
            if (step == "-") {
                // Holds carry on across bar lines. In a bar of 2 seconds, "C4 - - ." holds its
                // note for 1.5 seconds.
                for (size_t held = firstHeld; held < notes.size(); ++held) notes[held].hold += stepSeconds;
                continue;
            }
            // Set before the test for a rest, so that a "-" after a rest lengthens nothing.
            firstHeld = notes.size();
            if (step == ".") continue;

            const auto chord = [&] {
                if (section.harmony.empty()) throw BakeError("\"{}\" needs a harmony line", step);
                const std::vector<std::string>& names = section.harmony[bar % section.harmony.size()];
                // Spreads the bar's chord names evenly over its steps: with 2 names and 8 steps,
                // steps 0 to 3 use the first and 4 to 7 the second.
                return Find(chords, names[index * names.size() / steps.size()], "chord");
            };
            // The mark has to come off first, as PitchesOf would not recognise "C4!".
            const double gain = TakeDynamics(step);
            double time = start + bar * barSeconds + static_cast<double>(index) * stepSeconds;
            for (const double hertz : PitchesOf(step, chord)) {
                notes.push_back({time, stepSeconds, hertz, gain});
                time += strum;
            }
        }
    }
    return notes;
}

}  // namespace sb::bake
