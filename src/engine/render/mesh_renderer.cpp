#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/render/texture.h"

namespace sb {
namespace {

DrawState StateFor(const Material& material, const DrawContext& context) {
    const Material::TextureSlot main = material.Slot();
    DrawState state{.texture = main.texture, .clip = context.clip, .shader = material.shader};
    state.blends = (main.texture && !main.texture->opaque) || material.color.a * context.alpha < 1;
    if (material.shader == Shader::Water) {
        // The sea bed stays where it is; scrolling the material moves the light.
        const Material::TextureSlot light = material.Slot(Material::kLightTexture);
        state.secondTexture = light.texture;
        state.parameters = Vec4(glm::fract(main.offset + light.offset), light.scale);
        state.tint = material.GetColor(Material::kLightColor);
    } else if (material.shader == Shader::RimLight) {
        state.tint = material.GetColor(Material::kOutlineColor);
    }
    return state;
}

std::vector<std::uint32_t> FarToNear(std::span<const std::uint32_t> indices, std::span<const Vec3> vertices,
                                     Vec3 away) {
    using Triangle = std::array<std::uint32_t, 3>;
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    std::ranges::stable_sort(triangles, std::greater{}, [&](const Triangle& corners) {
        return glm::dot(vertices[corners[0]] + vertices[corners[1]] + vertices[corners[2]], away);
    });
    std::vector<std::uint32_t> sorted;
    for (const Triangle& triangle : triangles) sorted.insert(sorted.end(), triangle.begin(), triangle.end());
    return sorted;
}

// A height that bends the sea bed by less than a hundredth of a pixel.
constexpr float kStillHeight = 0.001f;
// How far a vertex within two by two cells may lie from the plane of their corners, in height and in gleam, for the
// cells to be drawn as one. A unit of height bends the sea bed by five pixels and the light by eleven texels, and
// brightens the light by half as much again: this much bends the bed by a pixel at most, where a ripple is under way
// and the sea bed moves anyway. Each of the grid's triangles is paid for along its sides as well as within, so
// drawing the gentle slopes of a ripple with fewer of them spares a thirtieth of the baseline's frame in single play,
// and a fourteenth at the four seats.
constexpr float kFlatEnough = 0.2f;

bool Bends(float height) {
    return std::abs(height) > kStillHeight;
}

// What the water shader takes from a height: how far it bends, and how much it gleams.
Vec2 Shading(float height) {
    const float bend = std::clamp(height, -2.0f, 2.0f);
    return {bend, std::min(std::abs(bend), 1.2f)};
}

bool NearlyEqual(Vec2 shown, Vec2 planar) {
    const Vec2 off = glm::abs(shown - planar);
    return std::max(off.x, off.y) <= kFlatEnough;
}

}  // namespace

// A triangle is still when its corners are: what lies between them is drawn as they say.
void MeshRenderer::AddWaterTriangle(std::span<const Vec3> vertices, std::array<std::uint32_t, 3> corners) const {
    const bool bends = std::ranges::any_of(corners, [&](std::uint32_t corner) { return Bends(vertices[corner].y); });
    std::vector<std::uint32_t>& part = bends ? bentWater_ : stillWater_;
    part.insert(part.end(), corners.begin(), corners.end());
}

// Each block of two by two cells that lies flat enough is drawn as the two triangles of its corners. Where it meets a
// block drawn cell by cell, it is a fan about its middle that takes in the vertex halfway along that side, so that
// the two meet edge to edge, with no gap for the background to show through.
void MeshRenderer::SplitWaterGrid(std::span<const Vec3> vertices, std::span<const Vertex> shown) const {
    const int blockColumns = gridColumns / 2;
    const int blockRows = gridRows / 2;
    const auto at = [&](int column, int row) { return static_cast<std::uint32_t>(column + row * (gridColumns + 1)); };
    const auto shading = [&](int column, int row) { return Shading(vertices[at(column, row)].y); };
    const auto isFlat = [&](int blockColumn, int blockRow) {
        return flatBlocks_[static_cast<std::size_t>(blockColumn + blockRow * blockColumns)];
    };
    // Whether a flat block must take in the middle of its side toward this neighbour, which is drawn cell by cell.
    const auto meetsCells = [&](int blockColumn, int blockRow) {
        const bool inside = blockColumn >= 0 && blockColumn < blockColumns && blockRow >= 0 && blockRow < blockRows;
        return inside && !isFlat(blockColumn, blockRow);
    };

    flatBlocks_.assign(static_cast<std::size_t>(blockColumns * blockRows), false);
    for (int blockRow = 0; blockRow < blockRows; ++blockRow) {
        for (int blockColumn = 0; blockColumn < blockColumns; ++blockColumn) {
            const int x = 2 * blockColumn;
            const int y = 2 * blockRow;
            // The two triangles share the diagonal from the first corner to the last, as the grid's cells do. The
            // picture may fold back on itself along a line of the grid, as the sea bed does toward its edges.
            const auto planar = [&](const auto& value, auto matches) {
                const auto a = value(x, y), b = value(x + 2, y), c = value(x, y + 2), d = value(x + 2, y + 2);
                return matches(value(x + 1, y), (a + b) / 2.0f) && matches(value(x + 1, y + 2), (c + d) / 2.0f) &&
                       matches(value(x, y + 1), (a + c) / 2.0f) && matches(value(x + 2, y + 1), (b + d) / 2.0f) &&
                       matches(value(x + 1, y + 1), (a + d) / 2.0f);
            };
            const auto uv = [&](int column, int row) { return shown[at(column, row)].uv; };
            const auto sameUv = [](Vec2 seen, Vec2 flat) {
                return glm::all(glm::lessThan(glm::abs(seen - flat), Vec2(1e-5f)));
            };
            flatBlocks_[static_cast<std::size_t>(blockColumn + blockRow * blockColumns)] =
                planar(shading, NearlyEqual) && planar(uv, sameUv);
        }
    }

    for (int blockRow = 0; blockRow < blockRows; ++blockRow) {
        for (int blockColumn = 0; blockColumn < blockColumns; ++blockColumn) {
            const int x = 2 * blockColumn;
            const int y = 2 * blockRow;
            if (!isFlat(blockColumn, blockRow)) {
                for (int row = y; row < y + 2; ++row) {
                    for (int column = x; column < x + 2; ++column) {
                        const std::uint32_t corner = at(column, row), above = at(column, row + 1);
                        AddWaterTriangle(vertices, {corner, above, above + 1});
                        AddWaterTriangle(vertices, {corner, above + 1, corner + 1});
                    }
                }
                continue;
            }
            // Round the block, from its first corner up its left side; each side's middle, and the neighbour across.
            struct Side {
                glm::ivec2 corner;
                glm::ivec2 middle;
                glm::ivec2 across;
            };
            const std::array<Side, 4> sides{{{{0, 0}, {0, 1}, {-1, 0}},
                                             {{0, 2}, {1, 2}, {0, 1}},
                                             {{2, 2}, {2, 1}, {1, 0}},
                                             {{2, 0}, {1, 0}, {0, -1}}}};
            const auto splits = [&](const Side& side) {
                return meetsCells(blockColumn + side.across.x, blockRow + side.across.y);
            };
            if (std::ranges::none_of(sides, splits)) {
                AddWaterTriangle(vertices, {at(x, y), at(x, y + 2), at(x + 2, y + 2)});
                AddWaterTriangle(vertices, {at(x, y), at(x + 2, y + 2), at(x + 2, y)});
                continue;
            }
            const std::uint32_t middle = at(x + 1, y + 1);
            for (std::size_t s = 0; s < sides.size(); ++s) {
                const Side& side = sides[s];
                const glm::ivec2 next = sides[(s + 1) % sides.size()].corner;
                const std::uint32_t from = at(x + side.corner.x, y + side.corner.y), to = at(x + next.x, y + next.y);
                if (splits(side)) {
                    const std::uint32_t half = at(x + side.middle.x, y + side.middle.y);
                    AddWaterTriangle(vertices, {middle, from, half});
                    AddWaterTriangle(vertices, {middle, half, to});
                } else {
                    AddWaterTriangle(vertices, {middle, from, to});
                }
            }
        }
    }
}

// Filtering the sea bed where the water bends it is a third of the water's cost, and where it lies flat, it would
// show nothing: those triangles are drawn apart.
void MeshRenderer::DrawWater(DrawContext& context, DrawState state, std::span<const Vec3> vertices,
                             std::span<const std::uint32_t> indices) const {
    stillWater_.clear();
    bentWater_.clear();
    const bool isGrid = gridColumns > 0 && gridRows > 0 && gridColumns % 2 == 0 && gridRows % 2 == 0 &&
                        std::ssize(vertices) == (gridColumns + 1LL) * (gridRows + 1LL) &&
                        std::ssize(indices) == 6LL * gridColumns * gridRows;
    if (isGrid) {
        SplitWaterGrid(vertices, context.vertices);
    } else {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            AddWaterTriangle(vertices, {indices[i], indices[i + 1], indices[i + 2]});
        }
    }
    if (!bentWater_.empty()) context.list.AddTriangles(state, context.vertices, bentWater_);
    state.still = true;
    if (!stillWater_.empty()) context.list.AddTriangles(state, context.vertices, stillWater_);
}

void MeshRenderer::Draw(DrawContext& context) const {
    if (mesh) DrawPosed(context, Object().WorldPose(), mesh->vertices, mesh->normals);
}

void MeshRenderer::DrawPosed(DrawContext& context, const Pose& pose, std::span<const Vec3> vertices,
                             std::span<const Vec3> normals) const {
    const Vec3 away = Inverse(pose.rotation) * context.view.forward;
    const auto axis = [&](Vec3 local) { return context.view.Vector(pose.rotation * (pose.scale * local)); };
    const Vec2 origin = context.view.Point(pose.position);
    const std::array<Vec2, 3> axes = {axis(kRight), axis(kUp), axis(kForward)};

    for (std::size_t part = 0; part < std::min(mesh->subMeshes.size(), materials.size()); ++part) {
        const std::vector<std::uint32_t>& indices = mesh->subMeshes[part];
        if (!materials[part] || indices.empty() || std::ranges::max(indices) >= vertices.size()) continue;
        const Material& material = *materials[part];
        const bool isWater = material.shader == Shader::Water;
        const Material::TextureSlot mapping = isWater ? Material::TextureSlot{} : material.Slot();
        const Color tint = material.color.Faded(context.alpha);
        const PackedColor color = Pack(tint);

        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const Vec3 local = vertices[i];
            const Vec2 uv = (i < mesh->uv.size() ? mesh->uv[i] : Vec2(0)) * mapping.scale + mapping.offset;
            const float facing = i < normals.size() ? std::abs(glm::dot(normals[i], away)) : 1;
            context.vertices.push_back({origin + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z,
                                        {uv.x, 1 - uv.y},
                                        i < mesh->colors.size() ? Pack(tint * mesh->colors[i]) : color,
                                        isWater ? local.y : facing});
        }
        DrawState state = StateFor(material, context);
        state.blends = state.blends || !mesh->colors.empty();
        if (isWater) {
            DrawWater(context, state, vertices, indices);
        } else {
            context.list.AddTriangles(state, context.vertices, FarToNear(indices, vertices, away * pose.scale));
        }
        context.vertices.clear();
    }
}

}  // namespace sb
