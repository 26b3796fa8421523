#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

// Materials that belong to one object alone. One that is cleaned up also leaves the renderer that still shows it.
namespace sb {

class MeshRenderer;

using Materials = std::vector<SharedMaterial>;

// The first material of the object's renderer, or none.
SharedMaterial SharedMaterialOf(const GameObject& object);

// Owns a renderer's private materials, which can be changed without touching any other object.
class ManagedMaterial final : public Component {
public:
    // New ones, in place of the renderer's.
    SharedMaterial CreateMaterial(MeshRenderer& renderer, Shader shader);
    Materials CreateMaterials(MeshRenderer& renderer, int size, Shader shader);
    // Those it owns, copied from the renderer's the first time.
    SharedMaterial GetMaterial(MeshRenderer& renderer);
    Materials GetMaterials(MeshRenderer& renderer);
    // Back to materials that others may share.
    void SetMaterial(MeshRenderer& renderer, SharedMaterial material);
    void SetMaterials(MeshRenderer& renderer, Materials materials);
    void CleanUp();

    void OnDestroy() override { CleanUp(); }

private:
    Materials PutOn(MeshRenderer& renderer);

    Materials materials_;
    Ref<MeshRenderer> wearer_;
};

// The same through the renderer's own ManagedMaterial, which is added if need be.
namespace RendererExtension {

SharedMaterial GetManagedMaterial(MeshRenderer& renderer);
void SetManagedMaterial(MeshRenderer& renderer, SharedMaterial material);
SharedMaterial CreateManagedMaterial(MeshRenderer& renderer, Shader shader);
Materials GetManagedMaterials(MeshRenderer& renderer);
void SetManagedMaterials(MeshRenderer& renderer, Materials materials);
Materials CreateManagedMaterials(MeshRenderer& renderer, int size, Shader shader);

}  // namespace RendererExtension

struct AlternativeMaterial {
    std::string name;
    Materials materials;
};

// Switches its renderer between its own materials and named sets of copies.
class MaterialChanger final : public Component {
public:
    // Takes what the renderer shows now for its own.
    void ResetOriginal();

    // A set is made the first time its name is asked for; only then does the shader, given by name, count.
    SharedMaterial GetAlternate(std::string_view name, std::string_view shader = {});
    Materials GetAlternates(std::string_view name, std::string_view shader = {});
    // Changes the renderer's first material only, or all of them.
    void SetAlternate(std::string_view name, std::string_view shader = {});
    void SetAlternates(std::string_view name, std::string_view shader = {});

    bool CanChangeMaterial() const;
    static bool CanChangeMaterial(const GameObject& object) { return SharedMaterialOf(object) != nullptr; }

    void RestoreMaterial();
    // Shows the renderer's own materials until RestoreWall.
    void ShowWall();
    void RestoreWall();
    void CleanUp();

    void Awake() override;
    void OnDestroy() override { CleanUp(); }

    std::optional<Materials> originals;
    std::vector<AlternativeMaterial> alternates;
    std::optional<Materials> temp;

private:
    Ref<MeshRenderer> renderer_;
};

}  // namespace sb
