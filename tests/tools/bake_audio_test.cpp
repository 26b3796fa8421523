/*
 * Bakes short recipe texts and checks either the notes that come out of parsing or the samples
 * that come out of mixing. Parse puts the same decaying sine voice, tone, in front of each text,
 * so a test states only what it is about. The expected values follow from tempo, pitch and
 * loudness by arithmetic.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "bake/audio/mixer.h"
#include "bake/error.h"

namespace sb::bake {
namespace {

Recipe Parse(const std::string& text) {
    return ParseRecipe("voice tone\n sine decay=3\n" + text, {});
}

TEST(Recipe, SectionsBecomeTimedNotes) {
    const Recipe recipe = Parse(R"(
        tempo 240
        track tone
        chord low A2 A3
        chord high A5 A#5  # A sharp is no comment.
        section one bars=2
          harmony low | low high
          tone    . 2! | - 2
        section two like=one
          tone    A4
        loop one two)");
    // Four bars in 4 seconds make a bar last 1 second at tempo 240.
    EXPECT_EQ(recipe.loopSeconds, 4);
    std::vector<std::string> notes;
    for (const Note& note : recipe.tracks.at(0).notes) {
        notes.push_back(fmt::format("{} for {}: {:.0f} Hz x{}", note.start, note.hold, note.hertz, note.gain));
    }
    // The accented A3 starts half way through bar one, and "-" holds it for another half second.
    // At 1.5 the harmony has moved to the high chord, whose second note is A#5. Section two
    // repeats its one bar pattern to fill the two bars taken from section one.
    EXPECT_THAT(notes, testing::ElementsAre("0.5 for 1: 220 Hz x1.4", "1.5 for 0.5: 932 Hz x1", "2 for 1: 440 Hz x1",
                                            "3 for 1: 440 Hz x1"));
}

TEST(Recipe, FaultsAreExplained) {
    const std::pair<const char*, const char*> cases[] = {
        {"sine decya=1", "line 3: sine has no option \"decya\""},
        {"sine decay=0", "decay: 0 is not between"},
        {"play horn C4", "no voice is named \"horn\""},
        {"play tone C", "is not a note"},
        {"track tone\nsection a bars=3\ntone x | x\nloop a", "tone in section a: a pattern of 2 bars"},
        {"track tone\nsection a bars=1\ntone *\nloop a", "needs a harmony line"},
        {"", "makes no sound"},
        {"loudness -2\nplay tone A4", "clipping"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { Mix(Parse(c.first)); }, testing::ThrowsMessage<BakeError>(testing::HasSubstr(c.second)));
    }
}

TEST(Mixer, ASoundIsInTuneAtItsLoudnessAndSilentAtBothEnds) {
    const Stereo audio = Mix(Parse("loudness -20\nplay tone 1000"));
    const size_t window = ToSamples(0.1);
    ASSERT_GT(audio.size(), window);
    double energy = 0;
    int cycles = 0;
    for (size_t i = 1; i < window; ++i) {
        energy += audio[i].left * audio[i].left;
        // Counts upward zero crossings, one per cycle: 1000 Hz over 0.1 seconds gives 100.
        cycles += audio[i - 1].left < 0 && audio[i].left >= 0;
    }
    EXPECT_NEAR(cycles, 100, 1);
    EXPECT_NEAR(10 * std::log10(energy / static_cast<double>(window)), -20, 0.5);
    EXPECT_NEAR(audio.front().left, 0, 1e-5);
    EXPECT_EQ(audio.back().left, 0);
}

TEST(Mixer, ALoopsTailRunsOnAcrossItsSeam) {
    // The last note starts at 0.75 and runs 50.25 cycles of 201 Hz up to the seam, so the wave is
    // cut in mid swing.
    const Stereo audio = Mix(Parse("tempo 240\ntrack tone\nsection a bars=1\ntone . . . 201\nloop a"));
    ASSERT_EQ(audio.size(), ToSamples(1));
    const float last = audio.back().left, slope = last - audio[audio.size() - 2].left;
    // Without this, a tail that had died away would pass the next check too.
    EXPECT_GT(std::abs(last), 0.02);
    EXPECT_NEAR(audio.front().left, last + slope, 0.001);
}

}  // namespace
}  // namespace sb::bake
