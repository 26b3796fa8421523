#pragma once

#include <string>
#include <vector>

#include "bake/audio/recipe.h"

namespace sb::bake {

// One sample of both channels.
struct Frame {
    float left = 0;
    float right = 0;
};

using Stereo = std::vector<Frame>;

// Plays a recipe and brings it to its loudness. A sound fades to silence; the tail of a loop wraps round to its start.
Stereo Mix(const Recipe& recipe);

// The bytes of a file of type "wav" (16 bits) or "ogg".
std::string Encode(const Stereo& audio, const std::string& type);

}  // namespace sb::bake
