/*
 * Turns an SVG source into a Drawing with a still SVG for each frame, and renders those frames
 * through the cache. Read checks the document, takes the root's attributes, moves the root's
 * motions into a group and has MakeFrames pose the copies. That order matters: the clip names tell
 * which motions to move, and the move must come before the copies are made. Nested Within calls
 * put the file and the attribute or element in front of an error.
 */
#include "bake/drawing.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "bake/error.h"
#include "bake/motion.h"
#include "bake/text.h"

namespace sb::bake {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kMaxClipFrames = 256;

int ParseCount(std::string_view word, int most) {
    const double value = ParseNumber(word);
    if (value < 1 || value > most || value != std::floor(value)) {
        throw BakeError("{} is not a whole number from 1 to {}", word, most);
    }
    return static_cast<int>(value);
}

// A side may be written as 128 or 128px, with the same result.
int ReadSide(pugi::xml_node root, const char* name) {
    std::string_view text = root.attribute(name).value();
    if (text.empty()) throw BakeError("the root has no {}", name);
    if (text.ends_with("px")) text.remove_suffix(2);
    return Within(name, [&] { return ParseCount(text, kMaxSide); });
}

// `values` comes in as the default and goes back untouched when the attribute is absent. One that
// is present must give exactly `Count` numbers.
template <size_t Count>
std::array<double, Count> ReadNumbers(pugi::xml_node root, const char* name, std::array<double, Count> values) {
    if (!root.attribute(name)) return values;
    const std::vector<double> numbers = Within(name, [&] { return ParseNumbers(root.attribute(name).value()); });
    if (numbers.size() != Count) throw BakeError("{} takes {} numbers", name, Count);
    std::ranges::copy(numbers, values.begin());
    return values;
}

std::vector<Clip> ParseClips(std::string_view text) {
    std::vector<Clip> clips;
    int first = 0;
    for (std::string_view entry : Split(text, ";")) {
        const std::vector<std::string_view> words = Split(entry);
        // Lets a semicolon after the last clip pass.
        if (words.empty()) continue;
        // The number of words is tested first, since the other tests index into them.
        if (words.size() != 4 || (words[3] != "loop" && words[3] != "once") || ParseNumber(words[2]) <= 0) {
            throw BakeError("\"{}\" should be NAME FRAMES FPS loop|once", entry);
        }
        // A clip's name also picks its motion attribute, so two clips of one name would share
        // their motions.
        if (std::ranges::count(clips, words[0], &Clip::name) > 0) throw BakeError("two clips are named {}", words[0]);
        clips.push_back({std::string(words[0]), first, ParseCount(words[1], kMaxClipFrames), ParseNumber(words[2]),
                         words[3] == "loop"});
        // Clips lie end to end: with 4 frames in the first and 3 in the second, they start at 0
        // and 4, and a third would start at 7.
        first += clips.back().count;
    }
    return clips;
}

// Refuses what the renderer would leave out without a word.
void CheckSupported(const pugi::xml_document& document) {
    if (document.select_node("//feDropShadow")) {
        throw BakeError("feDropShadow is not drawn; use feGaussianBlur, feOffset and feMerge");
    }
    // Comparing the local name catches both href and xlink:href.
    for (const pugi::xpath_node& link : document.select_nodes("//@*[local-name()='href']")) {
        const std::string_view target = link.attribute().value();
        if (!target.starts_with('#') && !target.starts_with("data:")) {
            throw BakeError("refers to another file, \"{}\"; a drawing must be complete in itself", target);
        }
    }
}

// The root cannot be transformed, so its motions go to a new group around its contents.
void MoveRootMotionsInside(pugi::xml_node root, const std::vector<Clip>& clips) {
    pugi::xml_node group;
    for (const Clip& clip : clips) {
        const pugi::xml_attribute motions = root.attribute(("data-" + clip.name).c_str());
        if (!motions) continue;
        // The group is made at the first motion found, so a root without any keeps its structure.
        // It goes in front, which leaves all the old contents as its following siblings, to be
        // moved in their order.
        if (!group) group = root.prepend_child("g");
        group.append_copy(motions);
        root.remove_attribute(motions);
    }
    while (group.next_sibling()) group.append_move(group.next_sibling());
}

std::string ToText(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "", pugi::format_raw);
    return std::move(text).str();
}

// Applies to every element below `parent` the motions that it holds in `attribute`, at phase `t`.
// An element is posed before its own children.
void PoseChildren(pugi::xml_node parent, const std::string& attribute, double t) {
    for (pugi::xml_node element : parent.children()) {
        if (const std::string motions = element.attribute(attribute.c_str()).value(); !motions.empty()) {
            Within(fmt::format("<{} {}=\"{}\">", element.name(), attribute, motions),
                   [&] { ApplyMotions(element, motions, t); });
        }
        PoseChildren(element, attribute, t);
    }
}

std::vector<std::string> MakeFrames(const pugi::xml_document& document, const std::vector<Clip>& clips) {
    // A drawing without clips still has one frame, number 0.
    if (clips.empty()) return {ToText(document)};
    std::vector<std::string> frames;
    for (const Clip& clip : clips) {
        for (int index = 0; index < clip.count; ++index) {
            pugi::xml_document posed;
            // Each frame starts from the unposed document, so motions do not build up from one
            // frame to the next.
            posed.reset(document);
            PoseChildren(posed.root(), "data-" + clip.name, clip.Phase(index));
            // Frames are added in the order of the clips, which is what makes `first + index` find
            // the right one.
            frames.push_back(ToText(posed));
        }
    }
    return frames;
}

void Read(std::string_view svg, Drawing& drawing) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_buffer(svg.data(), svg.size()); !result) {
        throw BakeError("line {}: {}", 1 + std::ranges::count(svg.substr(0, result.offset), '\n'),
                        result.description());
    }
    const pugi::xml_node root = document.child("svg");
    if (!root) throw BakeError("the root is not <svg>");
    CheckSupported(document);

    drawing.width = ReadSide(root, "width");
    drawing.height = ReadSide(root, "height");
    drawing.pivot = ReadNumbers<2>(root, "data-pivot", {drawing.width / 2.0, drawing.height / 2.0});
    drawing.border = ReadNumbers<4>(root, "data-border", {});
    const auto [left, top, right, bottom] = drawing.border;
    // Opposite borders may meet but not overlap: 32 and 32 fit a width of 64, while 32 and 33 do
    // not.
    if (std::ranges::min(drawing.border) < 0 || left + right > drawing.width || top + bottom > drawing.height) {
        throw BakeError("data-border does not fit inside the drawing");
    }
    drawing.repeat = root.attribute("data-repeat").as_bool();
    drawing.clips = Within("data-clips", [&] { return ParseClips(root.attribute("data-clips").value()); });
    MoveRootMotionsInside(root, drawing.clips);
    drawing.frames = MakeFrames(document, drawing.clips);
}

}  // namespace

double Clip::Phase(int index) const {
    // A loop of 4 frames gives 0, 0.25, 0.5 and 0.75; a clip of 5 played once gives the same and
    // then 1. The lower bound of 1 prevents division by zero when a clip played once has a single
    // frame.
    return static_cast<double>(index) / std::max(1, loop ? count : count - 1);
}

Drawing Drawing::Load(const fs::path& file) {
    return Parse(file, ReadFile(file));
}

Drawing Drawing::Parse(const fs::path& file, std::string_view svg) {
    Drawing drawing;
    drawing.path = file;
    drawing.name = file.stem().string();
    Within(file.string(), [&] { Read(svg, drawing); });
    return drawing;
}

Image Drawing::Render(size_t frame, double scale, const Cache& cache) const {
    const std::vector<std::string> command = {"rsvg-convert", fmt::format("--width={}", Scaled(width, scale)),
                                              fmt::format("--height={}", Scaled(height, scale))};
    return Within(path.string(), [&] {
        // The key holds the whole command and the frame's SVG text, so a new size or any change to
        // the picture is rendered afresh.
        return Image::FromPng(cache.Get(fmt::format("{}\n{}", fmt::join(command, " "), frames[frame]),
                                        [&] { return RunFilter(command, frames[frame]); }));
    });
}

int Scaled(int length, double scale) {
    // Rounds up so that a partly covered last pixel is kept: 33 at a scale of 0.5 gives 17.
    return static_cast<int>(std::ceil(length * scale));
}

}  // namespace sb::bake
