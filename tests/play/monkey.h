#pragma once

namespace sb::play {

class Driver;

// Plays at random: taps on buttons and anywhere, double taps, drags with several fingers, text and the back key. It
// never confirms leaving the program, and ends with every finger lifted. The same seed does the same things.
void RunMonkey(Driver& driver, double seconds);

// Goes to the bare main menu from wherever the game is, by the buttons that close, decline and leave. Throws Failure
// when they do not lead there.
void GoHome(Driver& driver);

}  // namespace sb::play
