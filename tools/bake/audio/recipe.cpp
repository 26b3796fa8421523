/*
 * Parses the text of voice files and recipes, one statement to a line, in a single pass from top
 * to bottom. ForEachStatement strips comments, adds the line number as context and refuses options
 * that no reader took. A VoiceReader handles voices and their layers; a RecipeReader asks it
 * first, then tries settings, tracks, chords, sections and loops. A name must be defined above the
 * line that uses it, and defining it twice is an error. Written music becomes timed notes as soon
 * as a loop statement names its section.
 */
#include "bake/audio/recipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "bake/audio/statement.h"
#include "bake/error.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

constexpr Range kTime{0, 60};
constexpr Range kDuration{0.0005, 60};
constexpr Range kDecibels{-80, 24};
constexpr Range kSemitones{-72, 72};
constexpr Range kHertz{10, 20000};
constexpr Range kRatio{0.01, 64};
constexpr Range kRate{0, 500};
constexpr Range kShare{0, 1};

const std::map<std::string_view, Wave> kWaves = {
    {"sine", Wave::kSine}, {"triangle", Wave::kTriangle}, {"square", Wave::kSquare},
    {"saw", Wave::kSaw},   {"pluck", Wave::kPluck},       {"noise", Wave::kNoise},
};

const std::map<std::string_view, Filter::Kind> kFilters = {
    {"lowpass", Filter::Kind::kLowPass},
    {"bandpass", Filter::Kind::kBandPass},
    {"highpass", Filter::Kind::kHighPass},
};

// A "#" begins a comment, unless it is the sharp of a note.
std::string_view WithoutComment(std::string_view line) {
    // The words are views into the line, so the part before the comment can be cut out by
    // position. "F#5" stays whole because its "#" is not the first character.
    for (std::string_view word : Split(line)) {
        if (word.starts_with('#')) return {line.begin(), word.begin()};
    }
    return line;
}

void ForEachStatement(std::string_view text, const std::function<void(Statement&)>& read) {
    for (std::string_view whole : Split(text, "\n")) {
        const std::string_view line = WithoutComment(whole);
        if (Split(line).empty()) continue;
        Within(fmt::format("line {}", 1 + std::count(text.begin(), line.begin(), '\n')), [&] {
            Statement statement(line);
            read(statement);
            // Turns a misspelt option into an error. A reader therefore has to take every option
            // it accepts, even one whose value it may not need.
            statement.CheckAllTaken();
        });
    }
}

// Adds a new entry and returns a reference to it. Callers keep pointers to entries while adding
// more, which works because a std::map does not move them.
template <typename Map>
auto& Define(Map& map, std::string_view name) {
    const auto [entry, isNew] = map.try_emplace(std::string(name));
    if (!isNew) throw BakeError("\"{}\" is defined twice", name);
    return entry->second;
}

// Cut-offs are stored as the base-2 logarithm of hertz, so a sweep is measured in octaves.
// "lowpass=1024" gives {0, 10, 0} and "lowpass=1024,2048,0.5" gives {10, 11, 0.5}; two numbers are
// refused.
Glide TakeCutOff(Statement& statement, std::string_view name) {
    if (statement.Count(name) == 1) return {0, std::log2(statement.TakeNumber(name, 0, kHertz)), 0};
    const std::vector<double> sweep = statement.TakeNumbers(name, {kHertz, kHertz, kDuration});
    return {std::log2(sweep[0]), std::log2(sweep[1]), sweep[2]};
}

Layer ReadLayer(Statement& statement) {
    Layer layer;
    // The lookup cannot fail, as VoiceReader calls this just for keywords found in kWaves.
    layer.wave = kWaves.at(statement.Keyword());
    layer.gain = FromDecibels(statement.TakeNumber("gain", 0, kDecibels));
    layer.ratio = statement.TakeNumber("ratio", 1, kRatio);
    layer.delay = statement.TakeNumber("delay", 0, kTime);
    layer.attack = statement.TakeNumber("attack", 0.003, kDuration);
    layer.decay = statement.TakeNumber("decay", 1, kDuration);
    // Without the option the field keeps the default of Layer; the 0 here is not used.
    if (statement.Has("release")) layer.release = statement.TakeNumber("release", 0, kDuration);
    layer.damp = statement.TakeNumber("damp", 0, kRate);

    // A missing option comes back as zeros of the right count, so the indexing below holds. Those
    // zeros skip the range checks, which is how a duration can be 0 although kDuration excludes
    // it.
    const std::vector<double> sweep = statement.TakeNumbers("sweep", {kSemitones, kSemitones, kDuration});
    layer.sweep = {sweep[0], sweep[1], sweep[2]};
    const std::vector<double> fm = statement.TakeNumbers("fm", {kRatio, {0, 20}, kDuration});
    layer.fm = {fm[0], fm[1], fm[2]};
    const std::vector<double> vibrato = statement.TakeNumbers("vibrato", {kRate, kSemitones});
    layer.vibrato = {vibrato[0], vibrato[1]};
    const std::vector<double> tremolo = statement.TakeNumbers("tremolo", {kRate, kShare});
    layer.tremolo = {tremolo[0], tremolo[1]};

    const double resonance = statement.TakeNumber("q", 0.707, {0.1, 40});
    // Filters are added in the map's alphabetical order, bandpass, highpass, lowpass, whatever
    // their order in the line. They share one resonance.
    for (const auto& [name, kind] : kFilters) {
        if (statement.Has(name)) layer.filters.push_back({Filter(kind, resonance), TakeCutOff(statement, name)});
    }
    return layer;
}

// Reads the statements that define voices.
class VoiceReader {
public:
    explicit VoiceReader(Voices& target) : voices(target) {}

    // False for a statement about something else.
    bool Read(Statement& statement) {
        if (statement.Keyword() == "voice") {
            // In a recipe the map already holds the shared voices, so a recipe cannot redefine one
            // of them.
            current = &Define(voices, statement.Word(1));
            current->pitch = ParsePitch(statement.TakeText("pitch", "A4"));
        } else if (current && kWaves.contains(statement.Keyword())) {
            current->layers.push_back(ReadLayer(statement));
        } else {
            // Any other statement closes the voice, so its layers must follow it directly.
            current = nullptr;
        }
        return current != nullptr;
    }

private:
    Voices& voices;
    Voice* current = nullptr;
};

// Builds a recipe from its statements.
class RecipeReader {
public:
    // Takes a copy, so a recipe's own voices do not reach the shared map that other recipes read
    // in parallel.
    explicit RecipeReader(Voices shared) : voices(std::move(shared)) {}

    void Read(Statement& statement) {
        // The voice reader has to see every statement, even those it declines, since that is how
        // it learns that a voice has ended.
        if (voiceReader.Read(statement) || ReadSetting(statement)) return;
        const std::string_view keyword = statement.Keyword();
        if (keyword == "play") {
            ReadPlay(statement);
        } else if (keyword == "track") {
            // Stores an index, not a pointer, because the vector of tracks may move as it grows.
            // The right side is evaluated first and is the index that AddTrack fills next.
            Define(trackIndices, statement.Word(1)) = recipe.tracks.size();
            // Without voice= the track plays the voice that shares its name.
            AddTrack(statement, statement.TakeText("voice", statement.Word(1)));
        } else if (keyword == "chord") {
            std::vector<double>& chord = Define(score.chords, statement.Word(1));
            for (std::string_view word : statement.WordsFrom(2)) chord.push_back(ParsePitch(word));
        } else if (keyword == "section") {
            ReadSection(statement);
        } else if (keyword == "loop") {
            // A section may be named several times and is played again each time. Lines added to
            // it after this statement do not change the notes already made.
            for (std::string_view name : statement.WordsFrom(1)) AppendToLoop(name);
        } else if (section && (keyword == "harmony" || trackIndices.contains(std::string(keyword)))) {
            ReadPattern(statement);
        } else {
            throw BakeError("\"{}\" means nothing here", keyword);
        }
    }

    Recipe Finish() { return std::move(recipe); }

private:
    bool ReadSetting(const Statement& statement) {
        const std::string_view keyword = statement.Keyword();
        const auto number = [&](size_t index, Range range) { return range.Check(ParseNumber(statement.Word(index))); };
        if (keyword == "loudness") {
            recipe.loudness = number(1, {-60, 0});
        } else if (keyword == "room") {
            recipe.room = number(1, {0, 80});
        } else if (keyword == "echo") {
            recipe.echoSeconds = number(1, {0.01, 1});
            recipe.echoFeedback = number(2, {0, 0.7});
        } else if (keyword == "tempo") {
            constexpr int kBeatsPerBar = 4;
            // Tempo is in beats per minute: 120 gives 4 * 60 / 120 = 2 seconds a bar.
            score.barSeconds = kBeatsPerBar * 60 / number(1, {20, 400});
        } else {
            return false;
        }
        return true;
    }

    // The voice is copied into the track. The returned reference holds until the next track is
    // added.
    Track& AddTrack(Statement& statement, std::string_view voice) {
        Track& track = recipe.tracks.emplace_back();
        track.voice = Find(voices, voice, "voice");
        track.gain = FromDecibels(statement.TakeNumber("gain", 0, kDecibels));
        track.pan = statement.TakeNumber("pan", 0, {-1, 1});
        track.transpose = statement.TakeNumber("transpose", 0, kSemitones);
        track.strum = statement.TakeNumber("strum", 0, kTime);
        track.reverb = statement.TakeNumber("reverb", 0, kShare);
        track.echo = statement.TakeNumber("echo", 0, kShare);
        return track;
    }

    // Each play statement gets a track of its own. "play bell C5 E5 every=0.1 fade=-6" starts its
    // notes at 0 and 0.1 seconds, the second at about half the gain; without every= they sound
    // together.
    void ReadPlay(Statement& statement) {
        Track& track = AddTrack(statement, statement.Word(1));
        Note note{.start = statement.TakeNumber("at", 0, kTime), .hold = statement.TakeNumber("hold", 0.1, kTime)};
        const double interval = statement.TakeNumber("every", 0, kTime);
        const double fade = FromDecibels(statement.TakeNumber("fade", 0, kDecibels));
        for (std::string_view word : statement.WordsFrom(2)) {
            note.hertz = word == "x" ? 0 : ParsePitch(word);
            track.notes.push_back(note);
            note.start += interval;
            note.gain *= fade;
        }
    }

    void ReadSection(Statement& statement) {
        Section base;
        // Copies the bars, harmony and patterns of the other section. The lookup comes before the
        // new name is defined, so a section cannot be like itself.
        if (statement.Has("like")) base = Find(score.sections, statement.TakeText("like", ""), "section");
        base.bars = static_cast<int>(statement.TakeNumber("bars", base.bars, {1, 256}));
        // A written number is at least 1, so 0 means that neither option was given.
        if (base.bars == 0) throw BakeError("a section needs bars= or like=");
        section = &(Define(score.sections, statement.Word(1)) = std::move(base));
        // Starts afresh, so that the first line for each inherited pattern replaces it.
        written.clear();
    }

    // A track's first line in a section replaces what it inherited; further lines continue it.
    void ReadPattern(const Statement& statement) {
        const std::string name(statement.Keyword());
        Pattern& pattern = name == "harmony" ? section->harmony : section->patterns[name];
        if (written.insert(name).second) pattern.clear();
        std::ranges::move(ParsePattern(statement.Rest()), std::back_inserter(pattern));
    }

    void AppendToLoop(std::string_view sectionName) {
        const Section& next = Find(score.sections, sectionName, "section");
        // The harmony is not played itself; it supplies chords to the patterns.
        for (const auto& [name, pattern] : next.patterns) {
            // The lookup cannot fail, because a pattern is stored just under the name of a known
            // track.
            Track& track = recipe.tracks[trackIndices.at(name)];
            std::ranges::copy(
                Within(fmt::format("{} in section {}", name, sectionName),
                       [&, &notes = pattern] { return score.Play(next, notes, recipe.loopSeconds, track.strum); }),
                std::back_inserter(track.notes));
        }
        // Moved on after all the patterns, so that they start together. At 2 seconds a bar,
        // whatever follows an opening section of 4 bars starts at 8 seconds.
        recipe.loopSeconds += score.SecondsOf(next);
    }

    Recipe recipe;
    Voices voices;
    // Refers to the member above, so it must be declared after it, and a RecipeReader must not be
    // copied or moved.
    VoiceReader voiceReader{voices};
    Score score;
    std::map<std::string, size_t> trackIndices;
    Section* section = nullptr;
    std::set<std::string> written;  // The patterns that the current section has lines for.
};

}  // namespace

void ParseVoices(std::string_view text, Voices& voices) {
    // A new reader for each file: layers cannot continue a voice from the file before.
    VoiceReader reader(voices);
    ForEachStatement(text, [&](Statement& statement) {
        if (!reader.Read(statement)) throw BakeError("\"{}\" is no part of a voice", statement.Keyword());
    });
}

Recipe ParseRecipe(std::string_view text, const Voices& shared) {
    RecipeReader reader(shared);
    ForEachStatement(text, [&](Statement& statement) { reader.Read(statement); });
    return reader.Finish();
}

}  // namespace sb::bake
