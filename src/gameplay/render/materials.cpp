/*
 * Gives a renderer its own copies of materials, so that changing them leaves other objects alone.
 * ManagedMaterial keeps one set: its getters copy the renderer's materials on first use, PutOn
 * shows the set and remembers the renderer, and CleanUp takes it off before it is forgotten or
 * replaced. The RendererExtension functions find or add that component and pass the call on.
 * MaterialChanger instead keeps a snapshot of the originals and named sets of copies made from it,
 * and swaps the whole list or its first entry.
 */
#include "gameplay/render/materials.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"

namespace sb {
namespace {

SharedMaterial First(const Materials& materials) {
    return materials.empty() ? nullptr : materials.front();
}

void SetFirst(MeshRenderer& renderer, SharedMaterial material) {
    if (renderer.materials.empty()) renderer.materials.emplace_back();
    renderer.materials.front() = std::move(material);
}

// The list is taken by value, so the caller's stays as it was while each entry here is pointed at
// a fresh copy. Null entries are kept, which leaves the others at their positions.
Materials Copies(Materials materials, std::string_view namePrefix) {
    for (SharedMaterial& material : materials) {
        if (!material) continue;
        material = std::make_shared<Material>(*material);
        material->name.insert(0, namePrefix);
    }
    return materials;
}

void TakeOff(MeshRenderer* renderer, const Materials& materials) {
    if (!renderer) return;
    // Entries are set to null rather than erased, so the other materials keep their positions.
    // Those put on since by other code do not match and stay.
    for (const SharedMaterial& material : materials) std::ranges::replace(renderer->materials, material, nullptr);
}

ManagedMaterial& ManagerOf(MeshRenderer& renderer) {
    return renderer.Object().GetOrAdd<ManagedMaterial>();
}

}  // namespace

SharedMaterial SharedMaterialOf(const GameObject& object) {
    const auto* renderer = object.Get<MeshRenderer>();
    return renderer ? First(renderer->materials) : nullptr;
}

SharedMaterial ManagedMaterial::CreateMaterial(MeshRenderer& renderer, Shader shader) {
    return First(CreateMaterials(renderer, 1, shader));
}

Materials ManagedMaterial::CreateMaterials(MeshRenderer& renderer, int size, Shader shader) {
    CleanUp();
    const Material fresh{.name = std::string("@").append(ShaderName(shader)), .shader = shader};
    for (int i = 0; i < size; ++i) materials_.push_back(std::make_shared<Material>(fresh));
    return PutOn(renderer);
}

SharedMaterial ManagedMaterial::GetMaterial(MeshRenderer& renderer) {
    return First(GetMaterials(renderer));
}

Materials ManagedMaterial::GetMaterials(MeshRenderer& renderer) {
    if (renderer.materials.empty()) {
        CleanUp();
        return {};
    }
    // Copies are made only while none are owned. Later calls put the same ones back on, even if
    // the renderer has been given others since.
    if (materials_.empty()) materials_ = Copies(renderer.materials, "@");
    return PutOn(renderer);
}

void ManagedMaterial::SetMaterial(MeshRenderer& renderer, SharedMaterial material) {
    CleanUp();
    SetFirst(renderer, std::move(material));
}

void ManagedMaterial::SetMaterials(MeshRenderer& renderer, Materials materials) {
    CleanUp();
    renderer.materials = std::move(materials);
}

void ManagedMaterial::CleanUp() {
    TakeOff(wearer_, materials_);
    materials_.clear();
}

Materials ManagedMaterial::PutOn(MeshRenderer& renderer) {
    wearer_ = renderer;
    return renderer.materials = materials_;
}

namespace RendererExtension {

SharedMaterial GetManagedMaterial(MeshRenderer& renderer) {
    return ManagerOf(renderer).GetMaterial(renderer);
}

void SetManagedMaterial(MeshRenderer& renderer, SharedMaterial material) {
    ManagerOf(renderer).SetMaterial(renderer, std::move(material));
}

SharedMaterial CreateManagedMaterial(MeshRenderer& renderer, Shader shader) {
    return ManagerOf(renderer).CreateMaterial(renderer, shader);
}

Materials GetManagedMaterials(MeshRenderer& renderer) {
    return ManagerOf(renderer).GetMaterials(renderer);
}

void SetManagedMaterials(MeshRenderer& renderer, Materials materials) {
    ManagerOf(renderer).SetMaterials(renderer, std::move(materials));
}

Materials CreateManagedMaterials(MeshRenderer& renderer, int size, Shader shader) {
    return ManagerOf(renderer).CreateMaterials(renderer, size, shader);
}

}  // namespace RendererExtension

void MaterialChanger::Awake() {
    renderer_ = Object().Get<MeshRenderer>();
}

void MaterialChanger::ResetOriginal() {
    if (renderer_) originals = renderer_->materials;
}

SharedMaterial MaterialChanger::GetAlternate(std::string_view name, std::string_view shader) {
    return First(GetAlternates(name, shader));
}

Materials MaterialChanger::GetAlternates(std::string_view name, std::string_view shader) {
    if (!renderer_) return {};
    if (!originals) ResetOriginal();
    const auto known = std::ranges::find(alternates, name, &AlternativeMaterial::name);
    if (known != alternates.end()) return known->materials;

    // Copied from the snapshot, not from what the renderer shows now, so a second set is not a
    // copy of the first.
    Materials copies = Copies(*originals, "# ");
    for (const SharedMaterial& copy : copies) {
        // An unknown shader name leaves the copy with the shader of its original.
        if (copy) copy->shader = FindShader(shader).value_or(copy->shader);
    }
    alternates.push_back({std::string(name), copies});
    return copies;
}

void MaterialChanger::SetAlternate(std::string_view name, std::string_view shader) {
    if (renderer_) SetFirst(*renderer_, GetAlternate(name, shader));
}

void MaterialChanger::SetAlternates(std::string_view name, std::string_view shader) {
    if (renderer_) renderer_->materials = GetAlternates(name, shader);
}

bool MaterialChanger::CanChangeMaterial() const {
    return renderer_ && First(renderer_->materials);
}

void MaterialChanger::RestoreMaterial() {
    if (renderer_ && originals) renderer_->materials = *originals;
}

void MaterialChanger::ShowWall() {
    // What was on show goes into temp for RestoreWall. A second call before that would put the
    // originals into temp, so the two calls have to alternate.
    if (renderer_ && originals) temp = std::exchange(renderer_->materials, *originals);
}

void MaterialChanger::RestoreWall() {
    if (renderer_ && originals && temp) renderer_->materials = *temp;
}

// The sets leave the renderer as null entries, and the originals are forgotten without being put
// back. Call RestoreMaterial first to keep them on show.
void MaterialChanger::CleanUp() {
    for (const AlternativeMaterial& alternate : alternates) TakeOff(renderer_, alternate.materials);
    alternates.clear();
    originals.reset();
    temp.reset();
}

}  // namespace sb
