/*
 * Lays out nested groups in one pass by using the sizes measured in the frame before. Open pushes
 * a group with its share of the spare room, Place and the spaces move its cursor and add to its
 * measure, and End stores that measure and advances the parent. Measures are found again by id, so
 * a group must be reached by the same sequence of calls in each frame to keep its size.
 */
#include "framework/toolkit/layout_groups.h"

#include <algorithm>
#include <cmath>

namespace sb {

LayoutGroups::Request LayoutGroups::Request::With(const LayoutOptions& options) const {
    // A fixed size wins over expanding: a width of 50 with expandWidth true stays 50 and takes no
    // share.
    return {{options.width.value_or(size.x), options.height.value_or(size.y)},
            {!options.width && options.expandWidth.value_or(expands.x),
             !options.height && options.expandHeight.value_or(expands.y)}};
}

void LayoutGroups::BeginFrame() {
    open_.clear();
    // After the swap, measures_ holds the older frame, which is then cleared. A group that misses
    // one frame therefore starts again from zero.
    lastMeasures_.swap(measures_);
    measures_.clear();
}

void LayoutGroups::BeginRoot(Id id, const GRect& rect, Vec2 padding) {
    // Without options, End does not advance a parent, so a root may also be opened when no group
    // is.
    Open(id, Direction::Vertical, rect, padding, std::nullopt);
}

GRect LayoutGroups::BeginGroup(Direction direction, const LayoutOptions& options, Vec2 padding) {
    const Id id = NextId(Kind::Group);
    // The rectangle rests on last frame's measure, so a new group without fixed sizes starts at
    // zero. The parent's cursor moves only in End, when this frame's size is known.
    const GRect rect = Peek(Last(id).With(options));
    Open(id, direction, rect, padding, options);
    return rect;
}

void LayoutGroups::Open(Id id, Direction direction, const GRect& rect, Vec2 padding,
                        std::optional<LayoutOptions> options) {
    const int axis = direction == Direction::Horizontal ? 0 : 1;
    const Vec2 size(rect.width, rect.height);
    const Measure last = Last(id);
    // Both sizes include the padding, so it cancels out. With 300 units now, 180 needed last frame
    // and two things expanding, each gets (300 - 180) / 2 = 60.
    const float spare = std::max(size[axis] - last.size[axis], 0.0f);
    open_.push_back({.id = id,
                     .axis = axis,
                     .origin = Vec2(rect.left, rect.top) + padding,
                     .room = glm::max(size - 2.0f * padding, 0.0f),
                     .padding = padding,
                     .options = options,
                     .share = last.expanding > 0 ? spare / static_cast<float>(last.expanding) : 0});
}

Vec2 LayoutGroups::End() {
    // Copied and popped first, because Advance works on the last open group, which must now be the
    // parent.
    Group group = open_.back();
    open_.pop_back();
    group.measure.size += 2.0f * group.padding;
    measures_[group.id] = group.measure;
    if (group.options) Advance(group.measure.With(*group.options), false);
    return group.measure.size;
}

GRect LayoutGroups::Place(Vec2 natural, const LayoutOptions& options) {
    const Request request = Request{natural}.With(options);
    // Peek has to come before Advance, which moves the cursor past the thing.
    const GRect rect = Peek(request);
    Advance(request, false);
    return rect;
}

void LayoutGroups::Space(float pixels) {
    Request request;
    request.size[open_.back().axis] = pixels;
    Advance(request, true);
}

void LayoutGroups::FlexibleSpace() {
    Request request;
    request.expands[open_.back().axis] = true;
    Advance(request, true);
}

LayoutGroups::Id LayoutGroups::NextId(Kind kind) {
    constexpr Id kFnvPrime = 16'777'619;
    Group& group = open_.back();
    const auto kindNumber = static_cast<Id>(kind);
    // Each call uses up a number, so ask once for each thing. The + 1 keeps the first group inside
    // a group with id 0 from getting id 0 as well.
    return (((group.id + 1) * kFnvPrime ^ kindNumber) * kFnvPrime ^ group.counts[kindNumber]++) * kFnvPrime;
}

LayoutGroups::Measure LayoutGroups::Last(Id id) const {
    const auto found = lastMeasures_.find(id);
    return found == lastMeasures_.end() ? Measure{} : found->second;
}

GRect LayoutGroups::Peek(const Request& request) const {
    const Group& group = open_.back();
    const int across = 1 - group.axis;
    Vec2 corner = group.origin;
    corner[group.axis] += group.cursor + (group.needsGap ? kSpacing : 0);
    Vec2 size = request.size;
    if (request.expands[group.axis]) size[group.axis] += group.share;
    // Across the group there is nothing to share: the thing gets the whole room, whatever its
    // natural size.
    if (request.expands[across]) size[across] = group.room[across];
    return {corner.x, corner.y, size.x, size.y};
}

void LayoutGroups::Advance(const Request& request, bool isSpace) {
    Group& group = open_.back();
    const int across = 1 - group.axis;
    // Spaces neither add a gap nor call for one. A thing of 50, a space of 10 and a thing of 30
    // take 50 + 10 + (4 + 30) = 94.
    const float length = request.size[group.axis] + (group.needsGap && !isSpace ? kSpacing : 0);
    group.needsGap = group.needsGap || !isSpace;
    group.cursor += length + (request.expands[group.axis] ? group.share : 0);

    Measure& measure = group.measure;
    // The share moves the cursor but is left out of the measure. Were it counted, the next frame
    // would find no spare room and the stretched things would shrink back.
    measure.size[group.axis] += length;
    measure.size[across] = std::max(measure.size[across], request.size[across]);
    measure.expands = measure.expands || request.expands;
    measure.expanding += request.expands[group.axis];
}

}  // namespace sb
