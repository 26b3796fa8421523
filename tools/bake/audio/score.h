#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sb::bake {

// One note to be played; times are in seconds.
struct Note {
    double start = 0;
    double hold = 0;
    double hertz = 0;  // Zero for the voice's own pitch.
    double gain = 1;
};

// The frequency of a note name ("C4", "F#5", "Bb2") or of a number of hertz.
double ParsePitch(std::string_view word);

// Bars of steps, written "C4 - E4 . | G4 -". The steps of a bar share its time evenly.
using Pattern = std::vector<std::vector<std::string>>;

Pattern ParsePattern(std::string_view text);

// A stretch of music: a pattern for each track that plays in it, repeated to fill it.
struct Section {
    int bars = 0;
    Pattern harmony;
    std::map<std::string, Pattern> patterns;
};

// Written music, which turns into timed notes.
struct Score {
    double SecondsOf(const Section& section) const { return section.bars * barSeconds; }

    // The notes of `pattern` through a section that begins at `start`. Those of a chord come `strum` seconds apart.
    std::vector<Note> Play(const Section& section, const Pattern& pattern, double start, double strum) const;

    double barSeconds = 2;
    std::map<std::string, std::vector<double>> chords;
    std::map<std::string, Section> sections;
};

}  // namespace sb::bake
