#pragma once

#include <map>
#include <optional>

#include "engine/render/skinned_mesh_renderer.h"

namespace sb {

// One merge of several skinned meshes into one renderer.
class SkinnedMeshCombinerUtility {
public:
    enum class CombineMode {
        // Every child brings all its bones.
        DuplicateBoneBindpose,
        // A bone is listed once, with the bind pose of the first child that has it.
        SharedBoneBindpose,
        // A bone is listed once for each bind pose that it is used with.
        CalculateOverlappedBoneBindpose,
    };
    // What becomes of a merged child.
    enum class EndCombine { DestroyChild, DeactiveChild, DisableRenderer, Nothing };

    using Bones = std::span<const Ref<GameObject>>;
    using Bindposes = std::span<const Mat4>;
    using BoneIndexLookup = std::map<const GameObject*, int>;

    // What a renderer brings to a merge. It may outlive the renderer.
    struct Source {
        static Source Of(const SkinnedMeshRenderer& from) { return {from.mesh, from.bones, from.materials}; }

        SharedMesh mesh;
        std::vector<Ref<GameObject>> bones;
        std::vector<SharedMaterial> materials;
    };

    struct MeshInstance {
        SharedMesh mesh;
        int subMeshIndex = 0;
    };

    struct SharedBoneBindpose {
        int index = 0;
        Ref<GameObject> bone;
        Mat4 bindpose{1};
    };

    class SharedBoneBindposeGroups {
    public:
        // The pointer and the reference hold until the next Create.
        const SharedBoneBindpose* Find(const GameObject* bone, const Mat4& bindpose) const;
        SharedBoneBindpose& Create(GameObject* bone, const Mat4& bindpose, int index);

    private:
        std::map<const GameObject*, std::vector<SharedBoneBindpose>> lookup_;
    };

    SkinnedMeshCombinerUtility(CombineMode mode, EndCombine end, int vertexHint, int boneHint);

    // Takes each child, retires it, and builds the result.
    void Combine(SkinnedMeshRenderer& resultTarget, std::span<SkinnedMeshRenderer* const> smRenderers);
    void Take(const Source& source);
    void EndCombineChildRenderer(SkinnedMeshRenderer& smRenderer) const;
    // Hands over all that has been taken.
    void Build(SkinnedMeshRenderer& smRenderer) const;
    static void Clear(SkinnedMeshRenderer& smRenderer);

    // One sub-mesh for each instance, over its own copy of the vertices. A stream that a mesh lacks is all zeros.
    static SharedMesh CombineMeshInstance(std::span<const MeshInstance> instances);
    // From a child's bone indices to the result's; 0 for a bone that is not listed.
    static BoneWeight RecalculateBoneIndexes(BoneWeight bw, const SharedBoneBindposeGroups& sharedGroups, Bones smBones,
                                             Bindposes smBindposes);
    static BoneWeight RecalculateBoneIndexes(BoneWeight bw, const BoneIndexLookup& boneIndexLookup, Bones smBones,
                                             Bindposes smBindposes);

    CombineMode optimizeType;
    EndCombine endCombine;
    const int maxVertexHint;
    const int maxBoneHint;

private:
    // Lists the child's bones, and makes its weights point into the list.
    void TakeSkeleton(Bones smBones, Bindposes smBindposes, std::vector<BoneWeight>& weights);

    std::vector<Ref<GameObject>> bones_;
    std::vector<Mat4> bindposes_;
    std::vector<BoneWeight> boneWeights_;
    std::vector<MeshInstance> meshInstances_;
    std::vector<SharedMaterial> materials_;
    BoneIndexLookup boneIndexLookup_;
    SharedBoneBindposeGroups sharedGroups_;
};

// On a model's root: merges the skinned meshes under it into one renderer on the root, and again when they change.
// A child that an earlier merge retired stays in the model.
class SkinnedMeshesCombiner final : public Component {
public:
    using Renderers = std::vector<SkinnedMeshRenderer*>;

    void Start() override;
    void OnDestroy() override;

    void Combine(bool force);
    // What a merge would take now. Never the result of the last one.
    Renderers GetChildSkinnedMeshRenderer() const;
    bool ValidateSkinnedMesh(const SkinnedMeshRenderer* renderer) const;
    bool NeedUpdateCombinedKey(const Renderers& renderers) const;
    void UpdateCombinedKey(const Renderers& renderers);

    // For the renderer it makes.
    bool castShadows = true;
    bool receiveShadows = true;
    SkinnedMeshCombinerUtility::CombineMode combineMode{};
    SkinnedMeshCombinerUtility::EndCombine endCombine{};
    // When there are any, only children whose names start with one of these are merged.
    std::vector<std::string> startNameFilters;
    bool includeInactive = false;
    bool directChildOnly = false;
    float delay = 0;
    // 0 merges once.
    float pollingInterval = 0;
    // A designer's note; nothing reads it.
    bool rebuildNow = false;

private:
    struct KeyEntry {
        Ref<SkinnedMeshRenderer> renderer;
        std::vector<SharedMaterial> materials;
    };
    // A mesh whose renderer the merge has destroyed or written over.
    struct Absorbed {
        Ref<SkinnedMeshRenderer> renderer;
        SkinnedMeshCombinerUtility::Source source;
    };

    Routine Poll();
    void Merge(Renderers renderers);
    SkinnedMeshRenderer& Target();
    bool IsMergedAlready(const SkinnedMeshRenderer& renderer) const;
    bool PassesNameFilters(const SkinnedMeshRenderer& renderer) const;
    bool CountsAsActive(const GameObject& object) const;

    std::optional<std::vector<KeyEntry>> currCombinedKey_;
    std::weak_ptr<Mesh> result_;
    std::vector<Absorbed> absorbed_;
    std::vector<Ref<GameObject>> deactivated_;
};

}  // namespace sb
