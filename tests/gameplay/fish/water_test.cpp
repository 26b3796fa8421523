// The water and the other render helpers.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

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

// The tests take either the whole sea from AddSea, with touches going in and draw lists coming
// out, or a lone pond from Ripples, where one splash can be followed vertex by vertex.
class Water : public EngineTest {
protected:
    // The cell count is given apart from the mesh, so a test can pass a pair that does not agree.
    // It is set right after the component is added and before any step, so the first step already
    // sees it.
    static RippleMesh& Ripples(Mesh mesh, int cells) {
        GameObject& pond = GameObject::Create("Pond");
        pond.Add<MeshRenderer>().mesh = std::make_shared<Mesh>(std::move(mesh));
        auto& ripples = pond.Add<RippleMesh>();
        ripples.cols = ripples.rows = cells;
        return ripples;
    }

    // Compares with exactly zero: the water has to come fully to rest, and a leftover ripple of
    // any size fails.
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

    // The touch lies 400 pixels right of the screen's centre at (640, 360) and 200 less in y. The
    // crest is expected near (10, -5), which is 40 pixels to a unit: 400 / 40 = 10 and -200 / 40 =
    // -5.
    Touch(InputEvent::Kind::FingerDown, {640 + 400, 360 - 200});
    Step();
    // Ranks by distance from rest in either direction, so a trough counts as much as a peak.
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
            // Checked both ways for each triangle: one corner above 0.001 must keep it out of a
            // still batch, and three flat corners must not leave it in a rippling one.
            EXPECT_EQ(std::max({height(0), height(1), height(2)}) <= 0.001f, batch.state.still);
            ++triangles[batch.state.still];
        }
    }
    EXPECT_GT(triangles[false], 0u);
    EXPECT_GT(triangles[true], triangles[false]) << "the ring is small beside the sea";
    Touch(InputEvent::Kind::FingerUp, {});
    Wait(3);
    EXPECT_TRUE(IsCalm(surface));

    // With the surface at rest no rippling batch may remain, so all the water shares a single
    // batch and the frame holds two in all.
    const auto batches = engine->Draw().Batches();
    ASSERT_EQ(batches.size(), 2u) << "the water, then the bubbles";
    EXPECT_EQ(batches[0].state.shader, Shader::Water);
    EXPECT_FALSE(batches[0].state.blends);
    EXPECT_TRUE(batches[0].state.still);
}

// Where a ripple has not reached or has died away, two by two cells are drawn as one. The surface drawn so meets
// itself edge to edge, and shows every point as the grid would, bent by no more than a trace and folded where it
// folds.
TEST_F(Water, DrawsFlatStretchesWithFewerTrianglesAndTheSameSurface) {
    AddTableCamera("Main Camera");
    GameObject& sea = AddSea("sea_single");
    auto& renderer = *sea.GetInChildren<MeshRenderer>();
    Wait(3);
    Touch(InputEvent::Kind::FingerDown, {640 + 300, 360 - 100});
    Step();
    Touch(InputEvent::Kind::FingerUp, {});
    // The ring needs these steps to spread: the counts below rely on the frame holding both bent
    // cells and a larger calm stretch.
    Step(10);

    using Triangle = std::array<Vertex, 3>;
    // Copies the corners out of the draw list, because it is called twice and each call draws a
    // new frame.
    const auto waterTriangles = [&] {
        const DrawList& frame = engine->Draw();
        std::vector<Triangle> triangles;
        for (const DrawList::Batch& batch : frame.Batches()) {
            if (batch.state.shader != Shader::Water) continue;
            for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
                const auto at = [&](std::size_t corner) { return frame.Vertices()[batch.indices[i + corner]]; };
                triangles.push_back({at(0), at(1), at(2)});
            }
        }
        return triangles;
    };
    const std::vector<Triangle> merged = waterTriangles();
    // With gridColumns at 0 the renderer draws each cell by itself, which gives the reference
    // surface. There is no step between the two draws, so both show the same heights; the old
    // value is put back straight after.
    const int columns = std::exchange(renderer.gridColumns, 0);
    const std::vector<Triangle> cells = waterTriangles();
    renderer.gridColumns = columns;
    ASSERT_EQ(cells.size(), 64u * 40 * 2);
    // The full grid has 64 x 40 x 2 = 5120 triangles. Merging every two by two block would leave a
    // quarter, 1280, so the count must lie above that, where the ring keeps its own cells, and
    // below two thirds of 5120, about 3413.
    EXPECT_LT(merged.size(), cells.size() * 2 / 3) << "most of the sea is calm";
    EXPECT_GT(merged.size(), 64u * 40 / 2) << "round the ring it is drawn cell by cell";

    // Every side of a triangle is shared with one other, except along the edge of the sea.
    Rect bounds{cells.front()[0].position, cells.front()[0].position};
    // The extent comes from the unmerged grid, so a merged surface that fell short of the sea's
    // edge would be caught below.
    for (const Triangle& triangle : cells) {
        for (const Vertex& corner : triangle) bounds = bounds.Including(corner.position);
    }
    // The key is the pair of end points in sorted order, so a side counts as the same whichever
    // way its triangle winds. Positions are compared exactly. A long side lying against two short
    // ones gives three keys counted once each, and so shows up as a crack.
    std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> sides;
    for (const Triangle& triangle : merged) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            auto from = std::pair(triangle[corner].position.x, triangle[corner].position.y);
            auto to = std::pair(triangle[(corner + 1) % 3].position.x, triangle[(corner + 1) % 3].position.y);
            ++sides[std::minmax(from, to)];
        }
    }
    for (const auto& [side, count] : sides) {
        const auto [from, to] = side;
        const bool onEdge = (from.first == to.first && (from.first == bounds.min.x || from.first == bounds.max.x)) ||
                            (from.second == to.second && (from.second == bounds.min.y || from.second == bounds.max.y));
        ASSERT_EQ(count, onEdge ? 1 : 2) << from.first << ", " << from.second << " to " << to.first << ", "
                                         << to.second;
    }

    // What each shows at a point within each of the grid's triangles, off its sides and diagonals.
    const auto weights = [](const Triangle& t, Vec2 p) {
        const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
        const float whole = cross(t[1].position - t[0].position, t[2].position - t[0].position);
        const float first = cross(t[1].position - p, t[2].position - p) / whole;
        const float second = cross(t[2].position - p, t[0].position - p) / whole;
        return glm::vec3(first, second, 1 - first - second);
    };
    // Clamps to -2..2, drops the sign and caps at 1.2, so -3 gives 1.2 and -0.5 gives 0.5. It is
    // compared apart from relief because of the fold at zero: corners at 1 and -1 average to a
    // relief of 0 but a gleam of 1.
    const auto gleam = [](float relief) { return std::min(std::abs(std::clamp(relief, -2.0f, 2.0f)), 1.2f); };
    // Kept in the same order as merged, so that an index serves both. The box test spares most
    // pairs the weights.
    std::vector<Rect> boxes;
    for (const Triangle& t : merged) {
        boxes.push_back(Rect{t[0].position, t[0].position}.Including(t[1].position).Including(t[2].position));
    }
    for (const Triangle& cell : cells) {
        // Three unequal weights keep the point off the triangle's medians as well as its sides, so
        // it does not fall on a line where two merged triangles could both claim it.
        const glm::vec3 within(0.5f, 0.3f, 0.2f);
        const Vec2 middle = within.x * cell[0].position + within.y * cell[1].position + within.z * cell[2].position;
        int covering = 0;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            const Triangle& shown = merged[i];
            if (!boxes[i].Contains(middle)) continue;
            const glm::vec3 w = weights(shown, middle);
            // The small negative allowance is for rounding. Each point must end up with exactly
            // one cover: none would be a hole, two an overlap.
            if (glm::any(glm::lessThan(w, glm::vec3(-1e-4f)))) continue;
            ++covering;
            // Takes the value at the point from the merged triangle that covers it, while meant
            // takes it from the grid's own cell. Both accept any function of a vertex, so one pair
            // serves numbers and texture coordinates alike.
            const auto seen = [&](auto value) {
                return w.x * value(shown[0]) + w.y * value(shown[1]) + w.z * value(shown[2]);
            };
            const auto meant = [&](auto value) {
                return within.x * value(cell[0]) + within.y * value(cell[1]) + within.z * value(cell[2]);
            };
            const auto relief = [](const Vertex& v) { return std::clamp(v.relief, -2.0f, 2.0f); };
            const auto shine = [&](const Vertex& v) { return gleam(v.relief); };
            const auto uv = [](const Vertex& v) { return v.uv; };
            EXPECT_NEAR(seen(relief), meant(relief), 0.201f);
            EXPECT_NEAR(seen(shine), meant(shine), 0.201f);
            EXPECT_LT(glm::distance(seen(uv), meant(uv)), 1e-4f) << middle.x << ", " << middle.y;
        }
        ASSERT_EQ(covering, 1) << middle.x << ", " << middle.y;
    }
}

TEST_F(Water, ASplashSpreadsOverTheVerticesInWhateverOrderTheyLie) {
    Mesh mesh = Mesh::Grid({12, 6}, 12, 12);
    std::ranges::reverse(mesh.vertices);
    RippleMesh& ripples = Ripples(mesh, 12);
    Step();
    // Twelve cells have 13 vertices a side, 169 in all. As the vertices were reversed, point (x,
    // y) sits at 168 - (x + 13y): (8, 6) would be 86 in grid order and is found at 82. No splash
    // is called for before this, so the first step alone must raise the middle.
    const auto heightAt = [&](int x, int y) { return ripples.mesh->vertices[13 * 13 - 1 - (x + 13 * y)].y; };
    EXPECT_NEAR(heightAt(6, 6), 2 * 1.998, 0.003);
    EXPECT_NEAR(heightAt(8, 6), 2 * 0.499, 0.001);
    EXPECT_EQ(heightAt(9, 6), 0);

    // A point off the grid is moved inside instead of dropped: column 0 becomes 1 and row 99
    // becomes 10. The neighbours at column 0 and row 11 must stay at zero.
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
        // The limit of 1000 frames keeps water that never settles from hanging the test; the
        // assertion after it turns that case into a failure.
        for (; frames < 1000 && !ripples.IsCalm(); ++frames) Step();
        ASSERT_TRUE(ripples.IsCalm());
        Step(rest);
        frames += rest;
        ripples.SplashAtGridPoint(6, 6);
        Step();
        // Which parity rises is left open; it only has to be the same each time. Rising on an even
        // frame and sinking on an odd one both give true, so a single value in the set means the
        // turns kept step through rests of odd and even length.
        risesOnEvenFrames.insert((ripples.mesh->vertices[6 + 13 * 6].y > 0) == (frames++ % 2 == 0));
    }
    EXPECT_EQ(risesOnEvenFrames.size(), 1u);
}

TEST_F(Water, AMeshThatIsNotItsGridIsLoggedAndLeftStill) {
    // Three ways to be unfit: 81 vertices for a count of 128 cells, a grid that matches its count
    // but has only 3 cells a side, and a grid of no width.
    for (const auto& [mesh, cells] :
         {std::pair{Mesh::Grid({8, 8}, 8, 8), 128}, {Mesh::Grid({8, 8}, 3, 3), 3}, {Mesh::Grid({0, 8}, 8, 8), 8}}) {
        log.clear();
        RippleMesh& ripples = Ripples(mesh, cells);
        ripples.Object().Add<RippleRandom>();
        // One message for the whole wait, not one a frame. Ponds of earlier rounds are still in
        // the world, so one that logged again would upset the count too.
        Wait(3);
        EXPECT_EQ(Logged("will not ripple"), 1);
        EXPECT_TRUE(IsCalm(*ripples.mesh));
    }
}

class RenderHelpers : public EngineTest {
protected:
    // The members below are initialised before this body runs, in the order they are declared, so
    // object must stay ahead of renderer. The empty second slot checks that the helpers cope with
    // a null material.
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
    // At 64 frames a second and 8 pages a second a page lasts 8 frames. Starting 4 frames in puts
    // each check mid-page, away from the change.
    Step(4);
    for (const int page : {0, 1, 2, 0}) {
        EXPECT_EQ(shared->Slot().texture, &pages[page]);
        Step(8);
    }
}

TEST_F(RenderHelpers, ManagedMaterialsAreCopiedOnceAndGoWithTheirOwner) {
    // Held weakly so that the test does not keep the copy alive itself; otherwise expired() could
    // not show when its owner lets go.
    const std::weak_ptr<Material> copy = RendererExtension::GetManagedMaterial(renderer);
    EXPECT_EQ(copy.lock()->name, "@Stone");
    EXPECT_EQ(shared->name, "Stone");
    EXPECT_THAT(RendererExtension::GetManagedMaterials(renderer), ElementsAre(copy.lock(), nullptr));

    // Replaces the whole list, empty slot included, with the one new material, and the earlier
    // copy must be released with it.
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
    // A name already made returns the same material, and the shader asked for here is ignored: it
    // stays Water.
    EXPECT_EQ(changer.GetAlternate("x", "Sprite"), alternate);
    EXPECT_EQ(alternate->shader, Shader::Water);

    changer.ShowWall();
    EXPECT_EQ(renderer.materials.front(), shared);
    changer.RestoreWall();
    EXPECT_EQ(renderer.materials.front(), alternate);
    changer.RestoreMaterial();
    // The originals go back on the renderer before the clean-up. Afterwards the local pointer must
    // be the sole owner, hence a use count of 1.
    changer.CleanUp();
    EXPECT_THAT(renderer.materials, ElementsAre(shared, nullptr));
    EXPECT_EQ(alternate.use_count(), 1);
}

}  // namespace
}  // namespace sb::test
