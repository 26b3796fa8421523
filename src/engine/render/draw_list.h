#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/devices/display.h"
#include "engine/math/color.h"
#include "engine/math/math.h"

namespace sb {

struct Texture;

enum class Shader {
    // texture x vertex colour.
    Sprite,
    // The sea bed under moving light. `Vertex::relief` is the height of the water, which bends and brightens what lies
    // below. `secondTexture` is a tiling web of light, sampled at uv * parameters.zw + parameters.xy, added in `tint`.
    Water,
    // A lit model. `Vertex::relief` is how squarely the surface faces the camera, 1 to 0; it is shaded by that, and
    // glows in `tint` toward its rim.
    RimLight,
};

// Premultiplied RGBA. An alpha of 0 with some colour adds light, so glows batch with everything else.
using PackedColor = std::array<std::uint8_t, 4>;
PackedColor Pack(Color color, bool additive = false);

struct Vertex {
    Vec2 position{0};  // on the screen
    Vec2 uv{0};
    PackedColor color{255, 255, 255, 255};
    float relief = 0;
};

// All that must be equal for triangles to share a draw call.
struct DrawState {
    const Texture* texture = nullptr;  // none draws white
    Rect clip = kScreenRect;
    Shader shader = Shader::Sprite;
    bool blends = true;
    const Texture* secondTexture = nullptr;
    Vec4 parameters{0};
    Color tint = kWhite;
    // Water where it lies flat, which bends nothing under it: the sea bed may be read texel for texel there.
    bool still = false;

    bool operator==(const DrawState&) const = default;
};

// One frame's triangles, two-sided and in painter's order, gathered into few draw calls: a shape joins an earlier batch
// of its state when nothing drawn since lies under it. Its buffers are reused from frame to frame.
class DrawList {
public:
    struct Batch {
        DrawState state;
        std::vector<std::uint32_t> indices;  // into Vertices(), three for each triangle
        std::vector<Rect> shapes;
    };

    void Clear(Color background);
    // Indices count from the first of these vertices. A shape wholly outside its clip is dropped.
    void AddTriangles(const DrawState& state, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    // Four vertices for each quad, in order round it.
    void AddQuads(const DrawState& state, std::span<const Vertex> vertices);

    Color Background() const { return background_; }
    std::span<const Vertex> Vertices() const { return vertices_; }
    // One draw call each.
    std::span<const Batch> Batches() const { return {batches_.data(), batchCount_}; }

private:
    // Where the shape's indices go, or null when it cannot be seen.
    Batch* BatchFor(const DrawState& state, const Rect& shape);

    Color background_ = kBlack;
    std::vector<Vertex> vertices_;
    // The quads of one shape that can be seen, when some cannot.
    std::vector<Vertex> seenQuads_;
    std::vector<Batch> batches_;
    std::size_t batchCount_ = 0;
};

}  // namespace sb
