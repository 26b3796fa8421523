#pragma once

#include <span>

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

protected:
    // Draws the mesh's triangles over these vertices and normals, which `pose` takes into the world.
    void DrawPosed(DrawContext& context, const Pose& pose, std::span<const Vec3> vertices,
                   std::span<const Vec3> normals) const;

private:
    // Its height is each vertex's y.
    void DrawWater(DrawContext& context, DrawState state, std::span<const Vec3> vertices,
                   std::span<const std::uint32_t> indices) const;

    // Kept from frame to frame, so that drawing the water allocates nothing.
    mutable std::vector<std::uint32_t> stillWater_;
    mutable std::vector<std::uint32_t> bentWater_;
};

}  // namespace sb
