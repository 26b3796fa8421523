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

}  // namespace

// Filtering the sea bed where the water bends it is a third of the water's cost, and where it lies flat, it would
// show nothing: those triangles are drawn apart.
void MeshRenderer::DrawWater(DrawContext& context, DrawState state, std::span<const Vec3> vertices,
                             std::span<const std::uint32_t> indices) const {
    stillWater_.clear();
    bentWater_.clear();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto bends = [&](std::size_t corner) { return std::abs(vertices[indices[corner]].y) > kStillHeight; };
        std::vector<std::uint32_t>& part = bends(i) || bends(i + 1) || bends(i + 2) ? bentWater_ : stillWater_;
        part.insert(part.end(), indices.begin() + static_cast<std::ptrdiff_t>(i),
                    indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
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
