#pragma once

#include "engine/render/mesh_renderer.h"

namespace sb {

// Draws a mesh bent by its bones: each vertex goes through the bind pose and the present pose of up to four of them.
// A vertex that no living bone holds stays with the renderer's own object.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    // The mesh as the bones now hold it, in the world.
    struct Skin {
        std::vector<Vec3> vertices;
        std::vector<Vec3> normals;
    };

    Skin Bake() const;
    void Draw(DrawContext& context) const override;

    // In the order of the mesh's bind poses.
    std::vector<Ref<GameObject>> bones;
    // Carried for a model's author; the table has no lights to cast any.
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace sb
