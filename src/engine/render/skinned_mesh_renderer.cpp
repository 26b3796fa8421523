/*
 * Bends a mesh on the CPU. Bake builds one matrix for each bone, blends them by weight for each
 * vertex and gives vertices and normals in the world; Draw then passes these on with a default
 * pose, as they need no further move.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace sb {
namespace {

Mat4 ToMatrix(const Pose& pose) {
    const auto axis = [&](Vec3 local) { return Vec4(pose.rotation * (pose.scale * local), 0); };
    return {axis(kRight), axis(kUp), axis(kForward), Vec4(pose.position, 1)};
}

// The weighted mean of the vertex's bones, if it has any.
std::optional<Mat4> Blend(const BoneWeight& influence, std::span<const std::optional<Mat4>> palette) {
    Mat4 sum(0);
    float total = 0;
    for (std::size_t i = 0; i < BoneWeight::kBones; ++i) {
        const int bone = influence.boneIndices[i];
        const float weight = influence.weights[i];
        if (weight <= 0 || bone < 0 || std::cmp_greater_equal(bone, palette.size()) || !palette[bone]) continue;
        sum += *palette[bone] * weight;
        total += weight;
    }
    // Dividing by the weight that was used makes up for skipped bones: 0.5 and 0.25 count as two
    // thirds and one third. Otherwise the vertex would be drawn towards the world's origin.
    return total > 0 ? std::optional(sum / total) : std::nullopt;
}

}  // namespace

SkinnedMeshRenderer::Skin SkinnedMeshRenderer::Bake() const {
    if (!mesh) return {};
    std::vector<std::optional<Mat4>> palette(std::min(bones.size(), mesh->bindposes.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // The bind pose applies first, taking the vertex from the mesh into the bone's space.
        if (bones[i]) palette[i] = ToMatrix(bones[i]->WorldPose()) * mesh->bindposes[i];
    }
    const Mat4 own = ToMatrix(Object().WorldPose());

    Skin skin{mesh->vertices, mesh->normals};
    for (std::size_t i = 0; i < skin.vertices.size(); ++i) {
        const Mat4 toWorld = i < mesh->boneWeights.size() ? Blend(mesh->boneWeights[i], palette).value_or(own) : own;
        skin.vertices[i] = toWorld * Vec4(skin.vertices[i], 1);
        // The zero keeps the bones' positions out of a direction.
        if (i < skin.normals.size()) skin.normals[i] = Normalized(toWorld * Vec4(skin.normals[i], 0));
    }
    return skin;
}

void SkinnedMeshRenderer::Draw(DrawContext& context) const {
    if (!mesh) return;
    const Skin skin = Bake();
    DrawPosed(context, Pose{}, skin.vertices, skin.normals);
}

}  // namespace sb
