// The water and the other render helpers.
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/texture.h"
#include "gameplay/render/animators.h"
#include "gameplay/render/materials.h"
#include "gameplay/render/ripple.h"
#include "scenes/common/stage.h"
#include "scenes/table/sea.h"
#include "support/engine_test.h"

namespace sb::test {
namespace {

using testing::ElementsAre;

class Water : public EngineTest {
protected:
    static RippleMesh& Ripples(Mesh mesh, int cells) {
        GameObject& pond = GameObject::Create("Pond");
        pond.Add<MeshRenderer>().mesh = std::make_shared<Mesh>(std::move(mesh));
        auto& ripples = pond.Add<RippleMesh>();
        ripples.cols = ripples.rows = cells;
        return ripples;
    }

    static bool IsCalm(const Mesh& mesh) {
        const Mesh::Bounds bounds = mesh.ComputeBounds();
        return bounds.min.y == 0 && bounds.max.y == 0;
    }
};

TEST_F(Water, RipplesUnderTheFingerThenCalmsAndIsOneOpaquePass) {
    AddTableCamera("Main Camera");
    GameObject& sea = AddSea("sea_single");
    const Mesh& surface = *sea.GetInChildren<MeshRenderer>()->mesh;
    const RippleMesh& ripples = *sea.GetInChildren<RippleMesh>();
    Wait(3);
    EXPECT_TRUE(IsCalm(surface));
    EXPECT_TRUE(ripples.IsCalm()) << "it rests";

    Touch(InputEvent::Kind::FingerDown, {640 + 400, 360 - 200});
    Step();
    const Vec3 crest = std::ranges::max(surface.vertices, {}, [](Vec3 vertex) { return std::abs(vertex.y); });
    EXPECT_LT(glm::distance(Vec2(crest.x, crest.z), Vec2(10, -5)), 1.5f);
    EXPECT_FALSE(ripples.IsCalm());
    // Where it bends the sea bed, the bed is filtered; where it lies flat, it may be read texel for texel.
    const DrawList& rippling = engine->Draw();
    std::map<bool, std::size_t> triangles;
    for (const DrawList::Batch& batch : rippling.Batches()) {
        if (batch.state.shader != Shader::Water) continue;
        for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
            const auto height = [&](std::size_t corner) {
                return std::abs(rippling.Vertices()[batch.indices[i + corner]].relief);
            };
            EXPECT_EQ(std::max({height(0), height(1), height(2)}) <= 0.001f, batch.state.still);
            ++triangles[batch.state.still];
        }
    }
    EXPECT_GT(triangles[false], 0u);
    EXPECT_GT(triangles[true], triangles[false]) << "the ring is small beside the sea";
    Touch(InputEvent::Kind::FingerUp, {});
    Wait(3);
    EXPECT_TRUE(IsCalm(surface));

    const auto batches = engine->Draw().Batches();
    ASSERT_EQ(batches.size(), 2u) << "the water, then the bubbles";
    EXPECT_EQ(batches[0].state.shader, Shader::Water);
    EXPECT_FALSE(batches[0].state.blends);
    EXPECT_TRUE(batches[0].state.still);
}

TEST_F(Water, ASplashSpreadsOverTheVerticesInWhateverOrderTheyLie) {
    Mesh mesh = Mesh::Grid({12, 6}, 12, 12);
    std::ranges::reverse(mesh.vertices);
    RippleMesh& ripples = Ripples(mesh, 12);
    Step();
    const auto heightAt = [&](int x, int y) { return ripples.mesh->vertices[13 * 13 - 1 - (x + 13 * y)].y; };
    EXPECT_NEAR(heightAt(6, 6), 2 * 1.998, 0.003);
    EXPECT_NEAR(heightAt(8, 6), 2 * 0.499, 0.001);
    EXPECT_EQ(heightAt(9, 6), 0);

    ripples.SplashAtGridPoint(0, 99);
    EXPECT_EQ(ripples.buffer1[1 + 13 * 10], 1000);
    EXPECT_EQ(ripples.buffer1[0 + 13 * 10], 0);
    EXPECT_EQ(ripples.buffer1[1 + 13 * 11], 0);
}

// A splash lands in one buffer, and so rises or sinks in the next step according to whose turn it is. The turns go
// with the frames, whether the water rests or not.
TEST_F(Water, ASplashAfterARestMovesAsTheTurnsOfTheFramesSay) {
    RippleMesh& ripples = Ripples(Mesh::Grid({12, 12}, 12, 12), 12);
    ripples.dampner = 0.5f;
    int frames = 0;
    std::set<bool> risesOnEvenFrames;
    for (const int rest : {1, 2, 3, 4}) {
        for (; frames < 1000 && !ripples.IsCalm(); ++frames) Step();
        ASSERT_TRUE(ripples.IsCalm());
        Step(rest);
        frames += rest;
        ripples.SplashAtGridPoint(6, 6);
        Step();
        risesOnEvenFrames.insert((ripples.mesh->vertices[6 + 13 * 6].y > 0) == (frames++ % 2 == 0));
    }
    EXPECT_EQ(risesOnEvenFrames.size(), 1u);
}

TEST_F(Water, AMeshThatIsNotItsGridIsLoggedAndLeftStill) {
    for (const auto& [mesh, cells] :
         {std::pair{Mesh::Grid({8, 8}, 8, 8), 128}, {Mesh::Grid({8, 8}, 3, 3), 3}, {Mesh::Grid({0, 8}, 8, 8), 8}}) {
        log.clear();
        RippleMesh& ripples = Ripples(mesh, cells);
        ripples.Object().Add<RippleRandom>();
        Wait(3);
        EXPECT_EQ(Logged("will not ripple"), 1);
        EXPECT_TRUE(IsCalm(*ripples.mesh));
    }
}

class RenderHelpers : public EngineTest {
protected:
    RenderHelpers() { renderer.materials = {shared, nullptr}; }

    const SharedMaterial shared = std::make_shared<Material>(Material{.name = "Stone"});
    GameObject& object = GameObject::Create("Wall");
    MeshRenderer& renderer = object.Add<MeshRenderer>();
};

TEST_F(RenderHelpers, AFlipBookShowsEachTextureInTurn) {
    const std::array<Texture, 3> pages;
    auto& book = object.Add<AnimateSwapTextures>();
    book.textures = {&pages[0], &pages[1], &pages[2]};
    book.fps = 8;
    framesPerSecond = 64;
    Step(4);
    for (const int page : {0, 1, 2, 0}) {
        EXPECT_EQ(shared->Slot().texture, &pages[page]);
        Step(8);
    }
}

TEST_F(RenderHelpers, ManagedMaterialsAreCopiedOnceAndGoWithTheirOwner) {
    const std::weak_ptr<Material> copy = RendererExtension::GetManagedMaterial(renderer);
    EXPECT_EQ(copy.lock()->name, "@Stone");
    EXPECT_EQ(shared->name, "Stone");
    EXPECT_THAT(RendererExtension::GetManagedMaterials(renderer), ElementsAre(copy.lock(), nullptr));

    const std::weak_ptr<Material> created = RendererExtension::CreateManagedMaterial(renderer, Shader::Water);
    EXPECT_TRUE(copy.expired());
    EXPECT_THAT(renderer.materials, ElementsAre(created.lock()));
    object.Get<ManagedMaterial>()->DestroyImmediate();
    EXPECT_TRUE(created.expired());
}

TEST_F(RenderHelpers, AnAlternateSetIsMadeOnceAndTheOriginalsComeBack) {
    auto& changer = object.Add<MaterialChanger>();
    changer.SetAlternates("x", "Water");
    const SharedMaterial alternate = renderer.materials.front();
    EXPECT_EQ(alternate->name, "# Stone");
    EXPECT_EQ(changer.GetAlternate("x", "Sprite"), alternate);
    EXPECT_EQ(alternate->shader, Shader::Water);

    changer.ShowWall();
    EXPECT_EQ(renderer.materials.front(), shared);
    changer.RestoreWall();
    EXPECT_EQ(renderer.materials.front(), alternate);
    changer.RestoreMaterial();
    changer.CleanUp();
    EXPECT_THAT(renderer.materials, ElementsAre(shared, nullptr));
    EXPECT_EQ(alternate.use_count(), 1);
}

}  // namespace
}  // namespace sb::test
