/*
 * Renders a recipe to stereo frames and encodes them, using sox for reverb, filtering and file
 * formats. MixTracks renders the tracks in parallel as mono, pans them into a dry mix and two
 * effect sends, and adds the effects back. Mix then sets the level, which has to come after all
 * sox effects because the signal is kept very quiet until then. Loops have their tail folded in
 * before the level is measured; single sounds are trimmed after it is set.
 */
#include "bake/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "bake/error.h"
#include "bake/system.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

// sox clips at 1, so the mix stays far below that until its level is set.
constexpr double kHeadroom = 1.0 / 64;
// Added after the longest track; whatever still rings beyond it is cut off.
constexpr double kEffectTailSeconds = 4;
constexpr double kMaxPeakDecibels = -1;
constexpr double kInaudibleDecibels = -58;
constexpr double kFadeOutSeconds = 0.02;
constexpr double kLoudnessWindowSeconds = 0.1;
constexpr double kLoudnessCutOffHertz = 100;

const std::string kRawFormat = fmt::format("--type f32 --rate {} --channels 2", kSampleRate);

// Runs sox repeatably, from raw frames to the `output` format, through `effects`.
std::string Sox(const Stereo& audio, std::string_view output, std::string_view effects) {
    // The two lone dashes make sox read standard input and write standard output. The command is
    // split into words, so no argument may contain a space.
    const std::string command = fmt::format("sox -R --no-dither {} - {} - {}", kRawFormat, output, effects);
    const std::vector<std::string_view> words = Split(command);
    return RunFilter({words.begin(), words.end()},
                     {reinterpret_cast<const char*>(audio.data()), audio.size() * sizeof(Frame)});
}

Stereo WithEffects(const Stereo& audio, std::string_view effects) {
    const std::string bytes = Sox(audio, kRawFormat, effects);
    // The length comes from what sox returned, which need not equal the input's. The copy relies
    // on a Frame being two floats, left then right, just as the raw format interleaves them.
    Stereo result(bytes.size() / sizeof(Frame));
    std::memcpy(static_cast<void*>(result.data()), bytes.data(), result.size() * sizeof(Frame));
    return result;
}

void Add(Frame& target, Frame source, double gain) {
    target.left += static_cast<float>(source.left * gain);
    target.right += static_cast<float>(source.right * gain);
}

void Scale(Frame& frame, double gain) {
    frame = {static_cast<float>(frame.left * gain), static_cast<float>(frame.right * gain)};
}

double Peak(Frame frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

Samples RenderTrack(const Track& track) {
    Samples out;
    for (const Note& note : track.notes) {
        // Twelve semitones double the frequency: 440 Hz transposed by 7 becomes about 659 Hz.
        const double hertz = (note.hertz > 0 ? note.hertz : track.voice.pitch) * std::exp2(track.transpose / 12);
        const size_t start = ToSamples(note.start);
        const Samples samples = track.voice.Render(hertz, note.hold, static_cast<uint32_t>(start));
        // Notes may overlap or come out of order, so the buffer grows to the furthest end so far
        // and must not shrink for a note that ends earlier.
        out.resize(std::max(out.size(), start + samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) out[start + i] += static_cast<float>(samples[i] * note.gain);
    }
    return out;
}

// The repeats alone, bouncing from side to side.
Stereo Echoes(const Stereo& input, const Recipe& recipe) {
    const size_t delay = ToSamples(recipe.echoSeconds);
    Stereo out(input.size());
    // Each repeat swaps the sides and feeds the next one. With feedback 0.3, a click on the left
    // returns on the right at full level after one delay, on the left at 0.3 after two and on the
    // right at 0.09 after three.
    for (size_t i = delay; i < out.size(); ++i) {
        out[i] = {input[i - delay].right, input[i - delay].left};
        Add(out[i], {out[i - delay].right, out[i - delay].left}, recipe.echoFeedback);
    }
    return out;
}

// All tracks with their effects, up to the end of the longest tail.
Stereo MixTracks(const Recipe& recipe) {
    std::vector<Samples> rendered(recipe.tracks.size());
    ParallelFor(rendered.size(), [&](size_t i) { rendered[i] = RenderTrack(recipe.tracks[i]); });
    size_t length = 0;
    for (const Samples& samples : rendered) length = std::max(length, samples.size());
    length += ToSamples(kEffectTailSeconds);

    Stereo mix(length), toEcho(length), toReverb(length);
    for (size_t index = 0; index < rendered.size(); ++index) {
        const Track& track = recipe.tracks[index];
        // Pan runs from -1 to 1 and the angle from 0 to a quarter turn, so the squares of both
        // sides add up to 1. The centre gives about 0.71 on each side, and -1 gives 1 on the left
        // and 0 on the right.
        const double angle = (track.pan + 1) * std::numbers::pi / 4;
        const Frame sides{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        for (size_t i = 0; i < rendered[index].size(); ++i) {
            const double value = rendered[index][i] * track.gain * kHeadroom;
            Add(mix[i], sides, value);
            // The sends are taken after gain and pan and leave the dry signal at full level.
            Add(toEcho[i], sides, value * track.echo);
            Add(toReverb[i], sides, value * track.reverb);
        }
    }

    const std::string room = fmt::format("highpass 200 reverb --wet-only {} 60 100 100 15 6", recipe.room);
    // Both effects return the wet signal alone, so adding them does not double the dry mix. The
    // reverb may come back with another length, hence the bound.
    for (const Stereo& effect : {Echoes(toEcho, recipe), WithEffects(toReverb, room)}) {
        for (size_t i = 0; i < std::min(length, effect.size()); ++i) Add(mix[i], effect[i], 1);
    }
    return WithEffects(mix, "highpass 28");
}

void WrapTail(Stereo& audio, size_t length) {
    // The modulo folds a tail longer than the loop several times: with a loop of 100 frames, frame
    // 250 lands on frame 50. The length must not be 0.
    for (size_t i = length; i < audio.size(); ++i) Add(audio[i % length], audio[i], 1);
    audio.resize(length);
}

// The RMS level of the loudest stretch of `window` frames, giving less weight to deep bass as the ear does.
double Loudness(const Stereo& audio, size_t window) {
    Filter left(Filter::Kind::kHighPass, 0.5), right = left;
    std::vector<double> energy = {0};  // Summed up to each frame.
    for (const Frame frame : audio) {
        const double l = left.Process(frame.left, kLoudnessCutOffHertz),
                     r = right.Process(frame.right, kLoudnessCutOffHertz);
        energy.push_back(energy.back() + (l * l + r * r) / 2);
    }
    double most = 0;
    // The difference of two running sums is the energy of one window, so the cost does not grow
    // with the window's size. Audio shorter than the window would measure 0; the added tail, or a
    // window as long as the loop, rules that out.
    for (size_t end = window; end < energy.size(); ++end) most = std::max(most, energy[end] - energy[end - window]);
    return std::sqrt(most / static_cast<double>(window));
}

void SetLoudness(Stereo& audio, double decibels, size_t window) {
    const double loudness = Loudness(audio, window);
    if (loudness == 0) throw BakeError("the recipe makes no sound");
    const double gain = FromDecibels(decibels) / loudness;
    for (Frame& frame : audio) Scale(frame, gain);
    // Full scale is 0 dB, so a peak of exactly 1 exceeds the limit by 1 dB. Such a recipe is
    // refused rather than limited, which would change its sound.
    const double excess = 20 * std::log10(Peak(std::ranges::max(audio, {}, Peak))) - kMaxPeakDecibels;
    if (excess > 0) throw BakeError("it would come too near clipping; lower the loudness by {:.1f} dB", excess);
}

void TrimTail(Stereo& audio) {
    // The threshold is absolute, so the level must already be set.
    const double inaudible = FromDecibels(kInaudibleDecibels);
    while (!audio.empty() && Peak(audio.back()) < inaudible) audio.pop_back();
    const size_t fade = std::min(ToSamples(kFadeOutSeconds), audio.size());
    // Counts from the end backwards: a fade of four frames scales the last ones by 0.75, 0.5, 0.25
    // and 0.
    for (size_t i = 0; i < fade; ++i)
        Scale(audio[audio.size() - 1 - i], static_cast<double>(i) / static_cast<double>(fade));
}

}  // namespace

Stereo Mix(const Recipe& recipe) {
    Stereo audio = MixTracks(recipe);
    if (recipe.loopSeconds > 0) {
        // Folding the tail adds energy at the start, so it comes before measuring. The window is
        // then the whole loop, which gives its average level rather than that of its loudest
        // moment.
        WrapTail(audio, ToSamples(recipe.loopSeconds));
        SetLoudness(audio, recipe.loudness, audio.size());
    } else {
        SetLoudness(audio, recipe.loudness, ToSamples(kLoudnessWindowSeconds));
        TrimTail(audio);
    }
    return audio;
}

std::string Encode(const Stereo& audio, const std::string& type) {
    return Sox(audio, type == "ogg" ? "--type ogg --compression 5" : "--type wav --encoding signed-integer --bits 16",
               "");
}

}  // namespace sb::bake
