#include "gameplay/render/skinned_mesh_combiner.h"

#include "engine/render/texture.h"
#include "meshes/mesh_fixture.h"

namespace sb {
namespace {

using Mode = SkinnedMeshCombinerUtility::CombineMode;
using End = SkinnedMeshCombinerUtility::EndCombine;

// A model with two bones, three units either side of its root.
class Combiner : public test::MeshTest {
protected:
    Combiner() {
        white.size = Vec2(1);
        white.pixels = {255, 255, 255, 255};
        combiner.pollingInterval = 0.5f;
    }

    SharedMaterial Painted(std::uint32_t rgb) {
        auto material = std::make_shared<Material>(Material{.color = Color::Hex(rgb)});
        material->Slot().texture = &white;
        return material;
    }

    // A square about the last of its bones.
    SkinnedMeshRenderer& Skin(GameObject& object, std::uint32_t rgb, std::vector<Ref<GameObject>> bones) {
        auto& part = object.Add<SkinnedMeshRenderer>();
        part.mesh = std::make_shared<Mesh>(Mesh::Grid({2, 2}, 1, 1));
        part.mesh->boneWeights.assign(4, {{1}, {static_cast<int>(bones.size()) - 1}});
        part.mesh->bindposes.assign(bones.size(), Mat4(1));
        part.materials = {Painted(rgb)};
        part.bones = std::move(bones);
        return part;
    }

    SkinnedMeshRenderer* Result() const { return model.Get<SkinnedMeshRenderer>(); }

    Texture white;
    GameObject& model = GameObject::Create("Model");
    GameObject& left = model.AddChild("LeftBone").SetLocalPosition({-3, 0, 0});
    GameObject& right = model.AddChild("RightBone").SetLocalPosition({3, 0, 0});
    SkinnedMeshesCombiner& combiner = model.Add<SkinnedMeshesCombiner>();
};

TEST_F(Combiner, EachModeListsTheBonesItsOwnWay) {
    Skin(model.AddChild("Head"), 0xFF0000, {right, left});
    Skin(model.AddChild("Tail"), 0x00FF00, {left, right}).mesh->bindposes[1][3].z = 4;
    combiner.endCombine = End::DisableRenderer;
    const struct {
        Mode mode;
        std::size_t bones;
        int tailBone;
        float tailZ;
    } cases[] = {{Mode::DuplicateBoneBindpose, 4, 3, 4},
                 {Mode::SharedBoneBindpose, 2, 0, 0},
                 {Mode::CalculateOverlappedBoneBindpose, 3, 2, 4}};
    for (const auto& [mode, bones, tailBone, tailZ] : cases) {
        combiner.combineMode = mode;
        combiner.Combine(true);
        EXPECT_EQ(Result()->bones.size(), bones);
        EXPECT_EQ(Result()->mesh->bindposes.size(), bones);
        EXPECT_EQ(Result()->mesh->boneWeights.back().boneIndices[0], tailBone);
        EXPECT_EQ(ColorAt(-3, 0), 0xFF0000);
        EXPECT_EQ(ColorAt(3, tailZ), 0x00FF00);
    }
}

class CombinerEnd : public Combiner, public testing::WithParamInterface<End> {};
INSTANTIATE_TEST_SUITE_P(, CombinerEnd,
                         testing::Values(End::DestroyChild, End::DeactiveChild, End::DisableRenderer, End::Nothing));

TEST_P(CombinerEnd, TheModelOutlivesItsRetiredChildrenAndFollowsItsBones) {
    combiner.endCombine = GetParam();
    Skin(model, 0xFFFFFF, {model});
    Skin(model.AddChild("Head"), 0xFF0000, {left});
    Wait(0.1);
    const SharedMesh first = Result()->mesh;
    Wait(2);
    EXPECT_EQ(Result()->mesh, first) << "nothing has changed, so nothing is merged again";

    Skin(model.AddChild("Tail"), 0x00FF00, {right});
    Wait(2);
    combiner.Combine(true);
    left.SetLocalPosition({-8, 0, 5});
    EXPECT_EQ(Result()->mesh->vertices.size(), 12u);
    EXPECT_EQ(ColorAt(0, 0), 0xFFFFFF);
    EXPECT_EQ(ColorAt(-8, 5), 0xFF0000);
    EXPECT_EQ(ColorAt(-3, 0), 0x000000);
    EXPECT_EQ(ColorAt(3, 0), 0x00FF00);
}

TEST_F(Combiner, FollowsChangesToItsChildren) {
    combiner.endCombine = End::DisableRenderer;
    combiner.delay = 1;
    SkinnedMeshRenderer& head = Skin(model.AddChild("Head"), 0xFF0000, {left});
    Wait(0.9);
    EXPECT_FALSE(Result());
    Wait(0.2);
    head.materials = {Painted(0x0000FF)};
    Wait(0.5);
    EXPECT_EQ(ColorAt(-3, 0), 0x0000FF);

    head.Object().SetActive(false);
    Wait(0.5);
    EXPECT_FALSE(Result());
    head.Object().SetActive(true);
    Wait(0.5);
    EXPECT_EQ(ColorAt(-3, 0), 0x0000FF);
}

TEST_F(Combiner, TakesOnlyTheChildrenThatQualify) {
    using Found = SkinnedMeshesCombiner::Renderers;
    auto* fin = &Skin(model.AddChild("Fin"), 0, {left});
    auto* eye = &Skin(model.AddChild("Eye"), 0, {left});
    auto* finTip = &Skin(eye->Object().AddChild("FinTip"), 0, {left});
    Skin(model.AddChild("FinWithoutTexture"), 0, {left}).materials.push_back(std::make_shared<Material>());
    fin->Object().SetActive(false);
    EXPECT_EQ(combiner.GetChildSkinnedMeshRenderer(), (Found{eye, finTip}));
    combiner.includeInactive = true;
    combiner.startNameFilters = {"Tail", "Fin"};
    EXPECT_EQ(combiner.GetChildSkinnedMeshRenderer(), (Found{fin, finTip}));
    combiner.directChildOnly = true;
    EXPECT_EQ(combiner.GetChildSkinnedMeshRenderer(), (Found{fin}));
}

TEST_F(Combiner, EveryStreamIsAsLongAsTheVertices) {
    SkinnedMeshRenderer& split = Skin(model.AddChild("Split"), 0xFF0000, {left});
    split.mesh->subMeshes = {{0, 2, 3}, {0, 3, 1}};
    split.materials.push_back(Painted(0x0000FF));
    Skin(model.AddChild("Lit"), 0x00FF00, {right}).mesh->normals.assign(4, kUp);
    Wait(0.1);

    const Mesh& mesh = *Result()->mesh;
    for (const std::size_t size : {mesh.vertices.size(), mesh.normals.size(), mesh.tangents.size(), mesh.uv.size(),
                                   mesh.uv2.size(), mesh.boneWeights.size()}) {
        EXPECT_EQ(size, 12u);
    }
    EXPECT_EQ(mesh.normals[7], Vec3(0));
    EXPECT_EQ(mesh.normals[8], kUp);
    EXPECT_EQ(ColorAt(-3.5f, 0.5f), 0xFF0000);
    EXPECT_EQ(ColorAt(-2.5f, -0.5f), 0x0000FF);
    EXPECT_EQ(ColorAt(3, 0), 0x00FF00);
}

}  // namespace
}  // namespace sb
