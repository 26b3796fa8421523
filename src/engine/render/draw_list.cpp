#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace sb {
namespace {

// Bounds the search for an earlier batch, so that a crowded frame costs no more for each shape than a quiet one.
constexpr std::size_t kMostShapesToPass = 256;

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255));
}

// Of one vertex at least.
Rect BoundsOf(std::span<const Vertex> vertices) {
    Rect shape{vertices.front().position, vertices.front().position};
    for (const Vertex& vertex : vertices) shape = shape.Including(vertex.position);
    return shape;
}

}  // namespace

PackedColor Pack(Color color, bool additive) {
    const float alpha = Clamp01(color.a);
    return {ToByte(color.r * alpha), ToByte(color.g * alpha), ToByte(color.b * alpha), ToByte(additive ? 0 : alpha)};
}

void DrawList::Clear(Color background) {
    background_ = background;
    vertices_.clear();
    batchCount_ = 0;
}

void DrawList::AddTriangles(const DrawState& state, std::span<const Vertex> vertices,
                            std::span<const std::uint32_t> indices) {
    if (vertices.empty()) return;
    Batch* batch = BatchFor(state, BoundsOf(vertices));
    if (!batch) return;
    const auto first = static_cast<std::uint32_t>(vertices_.size());
    for (const std::uint32_t index : indices) batch->indices.push_back(first + index);
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
}

// A quad that cannot be seen is left out, as the rim of a panel is when the panel overhangs the screen: a draw whose
// every pixel lies outside still has the software renderer build its shaders for it.
void DrawList::AddQuads(const DrawState& state, std::span<const Vertex> vertices) {
    if (vertices.empty()) return;
    Rect shape = BoundsOf(vertices);
    if (!state.clip.Contains(shape.min) || !state.clip.Contains(shape.max)) {
        seenQuads_.clear();
        for (std::size_t corner = 0; corner + 3 < vertices.size(); corner += 4) {
            const std::span quad = vertices.subspan(corner, 4);
            if (BoundsOf(quad).Overlaps(state.clip)) seenQuads_.insert(seenQuads_.end(), quad.begin(), quad.end());
        }
        if (seenQuads_.empty()) return;
        vertices = seenQuads_;
        shape = BoundsOf(vertices);
    }
    Batch* batch = BatchFor(state, shape);
    if (!batch) return;
    auto corner = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (; corner + 3 < vertices_.size(); corner += 4) {
        batch->indices.insert(batch->indices.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
    }
}

DrawList::Batch* DrawList::BatchFor(const DrawState& state, const Rect& shape) {
    if (!shape.Overlaps(state.clip)) return nullptr;

    std::size_t passed = 0;
    for (std::size_t i = batchCount_; i-- > 0;) {
        Batch& batch = batches_[i];
        if (batch.state == state) {
            batch.shapes.push_back(shape);
            return &batch;
        }
        passed += batch.shapes.size();
        if (passed > kMostShapesToPass) break;
        if (std::ranges::any_of(batch.shapes, [&](const Rect& other) { return other.Overlaps(shape); })) break;
    }

    if (batchCount_ == batches_.size()) batches_.emplace_back();
    Batch& batch = batches_[batchCount_++];
    batch.state = state;
    batch.indices.clear();
    batch.shapes.assign(1, shape);
    return &batch;
}

}  // namespace sb
