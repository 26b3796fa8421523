/*
 * Joins the skinned meshes under an object into one mesh with one list of bones.
 * SkinnedMeshesCombiner polls its children, and when the set or its materials have changed it
 * starts a new SkinnedMeshCombinerUtility, which gathers the sources in Take and writes the result
 * in Build. Sub-meshes, vertices and weights are added in the same order, which keeps them lined
 * up across sources. Children may be destroyed by a merge, so their sources are kept in absorbed_
 * and taken again each time. The combiner knows its own output by result_.
 */
#include "gameplay/render/skinned_mesh_combiner.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace sb {
namespace {

using Utility = SkinnedMeshCombinerUtility;

constexpr int kVertexHint = 2000;
constexpr int kBoneHint = 64;
// Compared with a squared length, so two columns match when their difference is shorter than
// 0.00001.
constexpr float kSameColumnSquared = 1e-10f;

bool IsSamePose(const Mat4& a, const Mat4& b) {
    for (int column = 0; column < Mat4::length(); ++column) {
        const Vec4 difference = a[column] - b[column];
        if (!(glm::dot(difference, difference) < kSameColumnSquared)) return false;
    }
    return true;
}

template <class Entries>
auto FindPose(Entries& entries, const Mat4& bindpose) {
    return std::ranges::find_if(entries, [&](const auto& entry) { return IsSamePose(entry.bindpose, bindpose); });
}

// Appends exactly `count` values, with zeros for those that the stream lacks.
template <class T>
void AppendStream(std::vector<T>& to, const std::vector<T>& from, std::size_t count) {
    // Padding keeps every stream as long as the vertices. If the first mesh has 4 vertices and no
    // uv, 4 zeros are added, and the second mesh's uv still begins at index 4.
    const std::size_t end = to.size() + count;
    to.insert(to.end(), from.begin(), from.end());
    to.resize(end, T{});
}

template <class NewIndex>
BoneWeight Reindexed(BoneWeight bw, std::size_t boneCount, NewIndex newIndex) {
    // Indexes outside the source's bones fall back to bone 0, so newIndex is only called with a
    // bone it can look up.
    for (int& index : bw.boneIndices) index = index >= 0 && std::cmp_less(index, boneCount) ? newIndex(index) : 0;
    return bw;
}

}  // namespace

const Utility::SharedBoneBindpose* Utility::SharedBoneBindposeGroups::Find(const GameObject* bone,
                                                                           const Mat4& bindpose) const {
    const auto group = lookup_.find(bone);
    if (group == lookup_.end()) return nullptr;
    const auto entry = FindPose(group->second, bindpose);
    return entry == group->second.end() ? nullptr : &*entry;
}

Utility::SharedBoneBindpose& Utility::SharedBoneBindposeGroups::Create(GameObject* bone, const Mat4& bindpose,
                                                                       int index) {
    std::vector<SharedBoneBindpose>& group = lookup_[bone];
    const auto found = FindPose(group, bindpose);
    SharedBoneBindpose& entry = found == group.end() ? group.emplace_back() : *found;
    entry = {index, bone, bindpose};
    return entry;
}

Utility::SkinnedMeshCombinerUtility(CombineMode mode, EndCombine end, int vertexHint, int boneHint)
    : optimizeType(mode), endCombine(end), maxVertexHint(vertexHint), maxBoneHint(boneHint) {
    bones_.reserve(maxBoneHint);
    bindposes_.reserve(maxBoneHint);
    boneWeights_.reserve(maxVertexHint);
}

void Utility::Combine(SkinnedMeshRenderer& resultTarget, std::span<SkinnedMeshRenderer* const> smRenderers) {
    if (smRenderers.empty()) return Log::Warning("Combine skinned mesh: child renderers are null or empty");
    for (SkinnedMeshRenderer* child : smRenderers) {
        if (!child) continue;
        Take(Source::Of(*child));
        // Runs after Take, which has to read the child before it is destroyed or switched off. The
        // target is left out, as it is about to receive the result.
        if (child->mesh && child != &resultTarget) EndCombineChildRenderer(*child);
    }
    Build(resultTarget);
}

void Utility::Take(const Source& source) {
    materials_.insert(materials_.end(), source.materials.begin(), source.materials.end());
    if (!source.mesh) return;
    const Mesh& mesh = *source.mesh;

    std::vector<Mat4> bindposes = mesh.bindposes;
    // Made as long as the bones so that both can be walked with one index: missing poses become
    // identity and extra ones are dropped.
    bindposes.resize(source.bones.size(), Mat4(1));
    std::vector<BoneWeight> weights = mesh.boneWeights;
    TakeSkeleton(source.bones, bindposes, weights);

    // The vertices are copied once for each sub-mesh, and so are their weights.
    for (int part = 0; part < std::ssize(mesh.subMeshes); ++part) {
        meshInstances_.push_back({source.mesh, part});
        // The count comes from the vertices, so a mesh without weights gets zeros and later
        // sources still line up.
        AppendStream(boneWeights_, weights, mesh.vertices.size());
    }
}

void Utility::TakeSkeleton(Bones smBones, Bindposes smBindposes, std::vector<BoneWeight>& weights) {
    const auto listed = [this] { return static_cast<int>(bones_.size()); };
    const auto list = [&](std::size_t bone) {
        bones_.push_back(smBones[bone]);
        bindposes_.push_back(smBindposes[bone]);
    };
    switch (optimizeType) {
        case CombineMode::DuplicateBoneBindpose:
            for (BoneWeight& weight : weights) {
                // Shifted before this source's bones are listed: with 10 bones there already,
                // index 3 becomes 13.
                for (int& index : weight.boneIndices) index += listed();
            }
            for (std::size_t bone = 0; bone < smBones.size(); ++bone) list(bone);
            break;
        case CombineMode::SharedBoneBindpose:
            for (std::size_t bone = 0; bone < smBones.size(); ++bone) {
                // emplace succeeds only for a bone not seen before, and listed() is then the place
                // it is about to take. After bones A and B, a source with B and C adds only C, at
                // 2, and its indexes 0 and 1 become 1 and 2. B keeps the bind pose of the source
                // that came first.
                if (boneIndexLookup_.emplace(smBones[bone].Get(), listed()).second) list(bone);
            }
            for (BoneWeight& bw : weights) bw = RecalculateBoneIndexes(bw, boneIndexLookup_, smBones, smBindposes);
            break;
        case CombineMode::CalculateOverlappedBoneBindpose:
            for (std::size_t bone = 0; bone < smBones.size(); ++bone) {
                // A bone is reused only when its bind pose matches too. With another pose it is
                // listed again under a new index, so one bone object can appear several times.
                if (sharedGroups_.Find(smBones[bone], smBindposes[bone])) continue;
                sharedGroups_.Create(smBones[bone], smBindposes[bone], listed());
                list(bone);
            }
            for (BoneWeight& bw : weights) bw = RecalculateBoneIndexes(bw, sharedGroups_, smBones, smBindposes);
            break;
        // With no weights left, Take fills in zeros for every vertex.
        default: weights.clear();
    }
}

void Utility::EndCombineChildRenderer(SkinnedMeshRenderer& smRenderer) const {
    switch (endCombine) {
        case EndCombine::DestroyChild: smRenderer.Object().Destroy(); break;
        case EndCombine::DeactiveChild: smRenderer.Object().SetActive(false); break;
        case EndCombine::DisableRenderer: smRenderer.SetEnabled(false); break;
        case EndCombine::Nothing: break;
    }
}

void Utility::Build(SkinnedMeshRenderer& smRenderer) const {
    smRenderer.mesh = CombineMeshInstance(meshInstances_);
    smRenderer.mesh->bindposes = bindposes_;
    smRenderer.mesh->boneWeights = boneWeights_;
    smRenderer.bones = bones_;
    smRenderer.materials = materials_;
}

void Utility::Clear(SkinnedMeshRenderer& smRenderer) {
    smRenderer.mesh = nullptr;
    smRenderer.bones.clear();
    smRenderer.materials.clear();
}

SharedMesh Utility::CombineMeshInstance(std::span<const MeshInstance> instances) {
    Mesh combined{.name = "Combined Mesh"};
    for (const auto& [mesh, subMeshIndex] : instances) {
        // Read before this instance's vertices are added: after a mesh of 4 vertices, index 2 of
        // the next becomes 6.
        const auto firstVertex = static_cast<std::uint32_t>(combined.vertices.size());
        for (std::uint32_t& index : combined.subMeshes.emplace_back(mesh->subMeshes.at(subMeshIndex))) {
            index += firstVertex;
        }
        const std::size_t count = mesh->vertices.size();
        AppendStream(combined.vertices, mesh->vertices, count);
        AppendStream(combined.normals, mesh->normals, count);
        AppendStream(combined.tangents, mesh->tangents, count);
        AppendStream(combined.uv, mesh->uv, count);
        AppendStream(combined.uv2, mesh->uv2, count);
    }
    return std::make_shared<Mesh>(std::move(combined));
}

BoneWeight Utility::RecalculateBoneIndexes(BoneWeight bw, const SharedBoneBindposeGroups& sharedGroups, Bones smBones,
                                           Bindposes smBindposes) {
    return Reindexed(bw, std::min(smBones.size(), smBindposes.size()), [&](int bone) {
        const SharedBoneBindpose* entry = sharedGroups.Find(smBones[bone], smBindposes[bone]);
        return entry ? entry->index : 0;
    });
}

BoneWeight Utility::RecalculateBoneIndexes(BoneWeight bw, const BoneIndexLookup& boneIndexLookup, Bones smBones,
                                           Bindposes /*smBindposes*/) {
    return Reindexed(bw, smBones.size(), [&](int bone) {
        const auto entry = boneIndexLookup.find(smBones[bone]);
        return entry == boneIndexLookup.end() ? 0 : entry->second;
    });
}

void SkinnedMeshesCombiner::Start() {
    StartRoutine(Poll());
}

void SkinnedMeshesCombiner::OnDestroy() {
    if (auto* own = Object().Get<SkinnedMeshRenderer>()) own->mesh = nullptr;
}

Routine SkinnedMeshesCombiner::Poll() {
    co_await Seconds(delay);
    Combine(false);
    // The interval is read anew in each round, so setting it to 0 during a wait ends the polling
    // after one more check. If it is 0 from the start, there is just the first check.
    while (pollingInterval > 0) {
        co_await Seconds(pollingInterval);
        Combine(false);
    }
}

void SkinnedMeshesCombiner::Combine(bool force) {
    Renderers renderers = GetChildSkinnedMeshRenderer();
    // Absorbed sources count too: once the children are destroyed none are found, yet the merged
    // model still has to stay.
    if (renderers.empty() && absorbed_.empty()) {
        if (auto* own = Object().Get<SkinnedMeshRenderer>()) own->DestroyImmediate();
        currCombinedKey_.reset();
    } else if (force || NeedUpdateCombinedKey(renderers)) {
        Merge(std::move(renderers));
    }
}

void SkinnedMeshesCombiner::Merge(Renderers renderers) {
    SkinnedMeshRenderer& target = Target();
    // The object's own renderer may carry a mesh of its own, which is saved as a source before
    // Clear wipes it. There is no child to recognise later, hence the null.
    if (std::erase(renderers, &target) > 0) absorbed_.push_back({nullptr, Utility::Source::Of(target)});
    Utility::Clear(target);

    Utility utility(combineMode, endCombine, kVertexHint, kBoneHint);
    for (const Absorbed& part : absorbed_) utility.Take(part.source);
    // Combine only warns when given no renderers, so with absorbed sources alone the result is
    // built directly.
    if (renderers.empty()) {
        utility.Build(target);
    } else {
        utility.Combine(target, renderers);
    }
    result_ = target.mesh;

    if (endCombine == Utility::EndCombine::DestroyChild) {
        // Emptying renderers makes the key below record no children. The next poll leaves out the
        // absorbed ones as well, so it does not merge again until a new child turns up.
        for (SkinnedMeshRenderer* child : std::exchange(renderers, {})) {
            absorbed_.push_back({child, Utility::Source::Of(*child)});
        }
    } else if (endCombine == Utility::EndCombine::DeactiveChild) {
        // Children switched off by an earlier merge can be in renderers again, since
        // CountsAsActive lets them through, so the list is rebuilt from scratch.
        deactivated_.clear();
        for (const SkinnedMeshRenderer* child : renderers) deactivated_.emplace_back(child->Object());
    }
    UpdateCombinedKey(renderers);
}

SkinnedMeshRenderer& SkinnedMeshesCombiner::Target() {
    if (auto* own = Object().Get<SkinnedMeshRenderer>()) return *own;
    auto& made = Object().Add<SkinnedMeshRenderer>();
    made.castShadows = castShadows;
    made.receiveShadows = receiveShadows;
    return made;
}

SkinnedMeshesCombiner::Renderers SkinnedMeshesCombiner::GetChildSkinnedMeshRenderer() const {
    Renderers found = Object().GetAllInChildren<SkinnedMeshRenderer>(Inactive::Include);
    std::erase_if(found, [this](const SkinnedMeshRenderer* renderer) {
        if (directChildOnly && renderer->Object().Parent() != &Object()) return true;
        return !ValidateSkinnedMesh(renderer) || !PassesNameFilters(*renderer) || IsMergedAlready(*renderer);
    });
    return found;
}

bool SkinnedMeshesCombiner::ValidateSkinnedMesh(const SkinnedMeshRenderer* renderer) const {
    if (!renderer || !renderer->mesh || !(includeInactive || CountsAsActive(renderer->Object()))) return false;
    // One missing material or texture rules the renderer out, while an empty list of materials
    // passes.
    return std::ranges::all_of(renderer->materials, [](const SharedMaterial& material) {
        return material && std::as_const(*material).Slot().texture;
    });
}

bool SkinnedMeshesCombiner::IsMergedAlready(const SkinnedMeshRenderer& renderer) const {
    // An expired result_ gives null, which cannot match here because ValidateSkinnedMesh has
    // already turned away renderers without a mesh.
    return renderer.mesh == result_.lock() ||
           std::ranges::any_of(absorbed_, [&](const Absorbed& part) { return part.renderer.Get() == &renderer; });
}

bool SkinnedMeshesCombiner::PassesNameFilters(const SkinnedMeshRenderer& renderer) const {
    if (startNameFilters.empty()) return true;
    const auto starts = [&](const std::string& filter) { return renderer.Name().starts_with(filter); };
    return &renderer.Object() != &Object() && std::ranges::any_of(startNameFilters, starts);
}

// An object that only the merge has switched off is still part of the model.
bool SkinnedMeshesCombiner::CountsAsActive(const GameObject& object) const {
    const bool isOn = object.IsActiveSelf() || std::ranges::count(deactivated_, &object, &Ref<GameObject>::Get) > 0;
    return isOn && (!object.Parent() || CountsAsActive(*object.Parent()));
}

bool SkinnedMeshesCombiner::NeedUpdateCombinedKey(const Renderers& renderers) const {
    // No key means that nothing has been merged yet, which differs from an empty key.
    if (!currCombinedKey_ || currCombinedKey_->size() != renderers.size()) return true;
    return std::ranges::any_of(renderers, [this](const SkinnedMeshRenderer* renderer) {
        // The order of the renderers does not matter, but each must still have an equal list of
        // materials. A new mesh on a known renderer is not noticed; Combine(true) merges
        // regardless.
        return std::ranges::none_of(*currCombinedKey_, [&](const KeyEntry& entry) {
            return entry.renderer.Get() == renderer && entry.materials == renderer->materials;
        });
    });
}

void SkinnedMeshesCombiner::UpdateCombinedKey(const Renderers& renderers) {
    currCombinedKey_.emplace();
    for (SkinnedMeshRenderer* renderer : renderers) currCombinedKey_->push_back({renderer, renderer->materials});
}

}  // namespace sb
