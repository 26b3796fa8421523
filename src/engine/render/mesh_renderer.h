#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace sb {

// Draws a mesh with its materials. There is no depth buffer: a model's triangles are sorted from far to near.
class MeshRenderer : public Drawable {
public:
    void Draw(DrawContext& context) const override;

    SharedMesh mesh;
    std::vector<SharedMaterial> materials;
    // Set when the mesh is a Mesh::Grid of this many cells, each an even number. Water on it is then drawn with a
    // quarter of the triangles wherever two by two of its cells lie too nearly in one plane for the difference to show.
    int gridColumns = 0;
    int gridRows = 0;

protected:
    // Draws the mesh's triangles over these vertices and normals, which `pose` takes into the world.
    void DrawPosed(DrawContext& context, const Pose& pose, std::span<const Vec3> vertices,
                   std::span<const Vec3> normals) const;

private:
    // Its height is each vertex's y.
    void DrawWater(DrawContext& context, DrawState state, std::span<const Vec3> vertices,
                   std::span<const std::uint32_t> indices) const;
    // Into stillWater_ and bentWater_.
    void SplitWaterGrid(std::span<const Vec3> vertices, std::span<const Vertex> shown) const;
    void AddWaterTriangle(std::span<const Vec3> vertices, std::array<std::uint32_t, 3> corners) const;

    // Kept from frame to frame, so that drawing the water allocates nothing.
    mutable std::vector<std::uint32_t> stillWater_;
    mutable std::vector<std::uint32_t> bentWater_;
    mutable std::vector<bool> flatBlocks_;
};

}  // namespace sb
