#pragma once

namespace sb::play {

class Driver;

// Plays at random: taps on buttons and anywhere, double taps, drags with several fingers, text and the back key. It
// never confirms leaving the program, and ends with every finger lifted. The same seed does the same things.
void RunMonkey(Driver& driver, double seconds);

}  // namespace sb::play
