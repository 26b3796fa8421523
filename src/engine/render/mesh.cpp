/*
 * Builds flat grids and measures the extent of a mesh's vertices.
 */
#include "engine/render/mesh.h"

namespace sb {

Mesh Mesh::Grid(Vec2 size, int columns, int rows) {
    Mesh mesh{.name = "Grid"};
    std::vector<std::uint32_t>& indices = mesh.subMeshes.emplace_back();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const auto corner = static_cast<std::uint32_t>(mesh.vertices.size());
            // The vertices above are added later. With 2 columns a row has 3 vertices, so corner 0
            // gives triangles 0, 3, 4 and 0, 4, 1.
            const std::uint32_t above = corner + columns + 1;
            if (row < rows && column < columns) {
                indices.insert(indices.end(), {corner, above, above + 1, corner, above + 1, corner + 1});
            }
            // Both counts must be at least 1, as they divide here.
            const Vec2 fraction = Vec2(column, row) / Vec2(columns, rows);
            const Vec2 place = (fraction - 0.5f) * size;
            mesh.vertices.emplace_back(place.x, 0, place.y);
            mesh.uv.push_back(fraction);
        }
    }
    return mesh;
}

Mesh::Bounds Mesh::ComputeBounds() const {
    if (vertices.empty()) return {};
    // Starting from a real vertex keeps the origin out of the bounds unless the mesh reaches it.
    Bounds bounds{vertices.front(), vertices.front()};
    for (const Vec3& vertex : vertices) bounds = {glm::min(bounds.min, vertex), glm::max(bounds.max, vertex)};
    return bounds;
}

}  // namespace sb
