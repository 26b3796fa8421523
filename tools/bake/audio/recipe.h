#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bake/audio/score.h"
#include "bake/audio/voice.h"

namespace sb::bake {

using Voices = std::map<std::string, Voice>;

// A voice, its place in the mix and all that it plays.
struct Track {
    Voice voice;
    double gain = 1;
    double pan = 0;
    double transpose = 0;  // In semitones.
    double strum = 0;
    double reverb = 0;  // The share sent to each effect.
    double echo = 0;
    std::vector<Note> notes;
};

// Everything needed to make one sound or one piece of music.
struct Recipe {
    double loudness = -20;
    double room = 50;
    double echoSeconds = 0.25;
    double echoFeedback = 0.3;
    double loopSeconds = 0;  // Zero for a sound that plays once.
    std::vector<Track> tracks;
};

// Reads a file of voices, adding them to `voices`.
void ParseVoices(std::string_view text, Voices& voices);

// Reads a recipe, which may use the `shared` voices beside its own.
Recipe ParseRecipe(std::string_view text, const Voices& shared);

}  // namespace sb::bake
