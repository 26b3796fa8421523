#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace sb {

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
    std::vector<Vec2> uv;
    // Three indices for each triangle. Each sub-mesh is drawn with the material of the same index.
    std::vector<std::vector<std::uint32_t>> subMeshes;
};

using SharedMesh = std::shared_ptr<Mesh>;

}  // namespace sb
