#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "framework/toolkit/value_types.h"

namespace sb {

// What a control or a group asks for instead of its natural size. A fixed size does not expand.
struct LayoutOptions {
    std::optional<float> width;
    std::optional<float> height;
    std::optional<bool> expandWidth;
    std::optional<bool> expandHeight;
};

// Places things in nested rows and columns as they are named, y down. The room left over in a group is shared among
// what expands; as that is known only once the group has ended, it is taken from the frame before.
class LayoutGroups {
public:
    using Id = std::uint32_t;
    enum class Direction { Horizontal, Vertical };
    // Each is counted apart, so that one which comes and goes does not rename the others.
    enum class Kind { Group, Root, Control };

    static constexpr float kSpacing = 4;

    // Drops any group left open.
    void BeginFrame();

    // A column in a rectangle of its own, which takes no room in the group round it.
    void BeginRoot(Id id, const GRect& rect, Vec2 padding = Vec2(0));
    // Unless told otherwise, a group expands when something in it does.
    GRect BeginGroup(Direction direction, const LayoutOptions& options, Vec2 padding = Vec2(0));
    // Returns the size that the content needs.
    Vec2 End();
    std::size_t Depth() const { return open_.size(); }

    GRect Place(Vec2 natural, const LayoutOptions& options = {});
    void Space(float pixels);
    void FlexibleSpace();

    // The same from frame to frame, for the next thing of that kind in the open group.
    Id NextId(Kind kind);
    // What End returned for that group in the frame before.
    Vec2 LastSize(Id id) const { return Last(id).size; }
    float InnerWidth() const { return open_.back().room.x; }

private:
    struct Request {
        Request With(const LayoutOptions& options) const;

        Vec2 size{0};
        glm::bvec2 expands{false};
    };
    struct Measure : Request {
        int expanding = 0;  // along the group's direction
    };
    struct Group {
        Id id = 0;
        int axis = 1;
        Vec2 origin{0};
        Vec2 room{0};
        Vec2 padding{0};
        // None for a root.
        std::optional<LayoutOptions> options;

        float share = 0;
        float cursor = 0;
        bool needsGap = false;
        Measure measure;
        std::array<Id, 3> counts{};
    };

    Measure Last(Id id) const;
    void Open(Id id, Direction direction, const GRect& rect, Vec2 padding, std::optional<LayoutOptions> options);
    GRect Peek(const Request& request) const;
    void Advance(const Request& request, bool isSpace);

    std::vector<Group> open_;
    std::unordered_map<Id, Measure> measures_;
    std::unordered_map<Id, Measure> lastMeasures_;
};

}  // namespace sb
