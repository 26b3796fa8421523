#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace sb {

using Mat4 = glm::mat4;

// The bones that move a vertex, by their place in the renderer's list, and how much each does.
struct BoneWeight {
    static constexpr std::size_t kBones = 4;

    std::array<float, kBones> weights{};
    std::array<int, kBones> boneIndices{};

    bool operator==(const BoneWeight&) const = default;
};

// Triangles in an object's local space. Each stream is empty or as long as `vertices`. Texture coordinates run from the
// picture's bottom left.
struct Mesh {
    struct Bounds {
        Vec3 min{0};
        Vec3 max{0};
    };

    // A flat grid about the origin in the X-Z plane, row by row from its -X, -Z corner, with the picture over it once.
    static Mesh Grid(Vec2 size, int columns, int rows);

    Bounds ComputeBounds() const;

    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    // These tint the material.
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<Vec2> uv2;
    std::vector<BoneWeight> boneWeights;
    // One for each bone: from the mesh's space into the bone's, as it stood when the mesh was bound to it.
    std::vector<Mat4> bindposes;
    // Three indices for each triangle. Each sub-mesh is drawn with the material of the same index.
    std::vector<std::vector<std::uint32_t>> subMeshes;
};

using SharedMesh = std::shared_ptr<Mesh>;

}  // namespace sb
