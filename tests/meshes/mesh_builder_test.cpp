#include "framework/toolkit/mesh_builder.h"

#include "meshes/mesh_fixture.h"

namespace sb::DUvavaveza {
namespace {

using BuiltMesh = test::MeshTest;

void AppendSquare(MeshBuilder& builder, float x, GColor color) {
    builder.beginAppend(VertexFormat::LitDiffuse, 4, 2);
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        builder.position(x + corner.x, 0, corner.y);
        builder.color(color);
        builder.uv(corner);
        builder.nextVertex();
    }
    for (const int index : {0, 1, 2}) builder.SetIndexAuto(index);
    builder.appendIndices(std::array{0, 2, 3});
    builder.end();
}

TEST_F(BuiltMesh, DrawsAsItWasAppendedAndUpdated) {
    auto& renderer = GameObject::Create("Squares").Add<MeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>();
    renderer.materials = {std::make_shared<Material>()};
    MeshBuilder builder;
    AppendSquare(builder, -3, GColor::Red);
    AppendSquare(builder, 3, GColor::Lime);
    EXPECT_EQ(builder.dumpIndices(), "[12] { 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7,  }");
    ASSERT_TRUE(builder.computeNormals());
    ASSERT_TRUE(builder.commit(renderer.mesh.get()));
    EXPECT_EQ(renderer.mesh->normals, std::vector(8, kUp));
    EXPECT_TRUE(renderer.mesh->uv.empty());
    EXPECT_EQ(ColorAt(-3, 0), 0xFF0000);
    EXPECT_EQ(ColorAt(0, 0), 0x000000);
    EXPECT_EQ(ColorAt(3, 0), 0x00FF00);

    MeshBuilder painter;
    painter.beginUpdate(*renderer.mesh, 4, 0);
    for (int corner = 0; corner < 4; ++corner, painter.nextVertex()) painter.color255(0, 0, 255);
    EXPECT_FALSE(painter.commit(renderer.mesh.get())) << "it is still open";
    painter.end();
    ASSERT_TRUE(painter.commit(renderer.mesh.get()));
    EXPECT_EQ(ColorAt(-3, 0), 0xFF0000);
    EXPECT_EQ(ColorAt(3, 0), 0x0000FF);
}

TEST(MeshBuilder, StaysInsideItsBuffers) {
    MeshBuilder builder;
    EXPECT_TRUE(builder.commit(nullptr));
    builder.beginOverwrite(VertexFormat::BoneWeight, 3, 1);
    EXPECT_TRUE(builder.vertexHasComponent(VertexFormat::Position));
    EXPECT_FALSE(builder.vertexHasComponent(VertexFormat::UnlitTexture));
    EXPECT_FALSE(builder.computeNormals());
    EXPECT_EQ(builder.Color(), kWhite);

    builder.nextVertex(10);
    EXPECT_EQ(builder.CurVertexPos(), 2);
    builder.boneWeight(3, 0.5f);
    builder.boneWeight(4, 1);
    builder.boneIndex(-1, 7);
    EXPECT_EQ(builder.BoneWeight(), (BoneWeight{.weights = {0, 0, 0, 0.5f}}));

    builder.SetIndices(std::array{2, 1});
    EXPECT_THROW(builder.appendIndices(std::array{7, 7}), std::out_of_range);
    EXPECT_EQ(builder.Indices(), (std::vector{2, 1, 0}));
    builder.reset(10, 10);
    EXPECT_THROW(builder.position(kUp), std::out_of_range);
    EXPECT_THROW(builder.SetIndex(0), std::out_of_range);
    builder.end();
    EXPECT_FALSE(builder.commit(nullptr));
}

}  // namespace
}  // namespace sb::DUvavaveza
