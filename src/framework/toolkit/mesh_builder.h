#pragma once

#include <optional>
#include <span>

#include "engine/render/mesh.h"
#include "framework/toolkit/gcolor.h"

namespace sb::DUvavaveza {

// Which components a vertex has.
enum class VertexFormat : std::uint64_t {
    Position = 1,
    Normal = 2,
    BoneWeight = 4,
    Color = 8,
    UV = 16,
    UV1 = 32,
    UV2 = 64,
    Tangent = 128,

    LitDiffuse = Position | Normal | Color,
    UnlitDiffuse = Position | Color,
    LitTexture = Position | Normal | UV,
    UnlitTexture = Position | UV,
    LitDiffuseTexture = Position | Normal | Color | UV,
    UnlitDiffuseTexture = Position | Color | UV,
};

constexpr VertexFormat operator|(VertexFormat a, VertexFormat b) {
    return static_cast<VertexFormat>(static_cast<std::uint64_t>(a) | static_cast<std::uint64_t>(b));
}

// One buffer for each component, absent until it is made.
struct VertexData {
    template <class T>
    using Buffer = std::optional<std::vector<T>>;

    Buffer<Vec3> positions;
    Buffer<Vec3> normals;
    Buffer<BoneWeight> boneWeights;
    Buffer<Color> colors;
    Buffer<Vec2> uv;
    Buffer<Vec2> uv1;
    Buffer<Vec2> uv2;
    Buffer<Vec4> tangents;
};

// Fills a mesh from code: begin, write through the vertex and index cursors, end, commit. Writing a component that the
// format lacks does nothing. Going outside a buffer throws std::out_of_range and changes nothing.
class MeshBuilder {
public:
    void beginOverwrite(VertexFormat vertFormat, int numVertices, int numTriangles);
    // Works on a copy of what the mesh holds, its sub-meshes joined.
    void beginUpdate(const Mesh& mesh, int firstVertex, int firstIndex);
    // Makes room after what the builder holds, in the format it has. Indices then count from the first new vertex.
    void beginAppend(VertexFormat vertFormat, int numVertices, int numTriangles);
    void reset(int vertIdx, int indexIdx);
    void end() { isLocked_ = false; }
    // False before `end` or without a mesh. The mesh keeps its name and bind poses. It has only two sets of texture
    // coordinates, so UV2 takes the place of UV1 there.
    bool commit(Mesh* mesh) const;

    bool isEmpty() const { return !vertices_.positions || vertices_.positions->empty(); }
    void clear();
    VertexFormat VertFormat() const { return vertFormat_; }
    bool vertexHasComponent(VertexFormat format) const { return (vertFormat_ | format) == vertFormat_; }

    // The cursors stop on the last vertex and the last index.
    int CurVertexPos() const { return curVertex_; }
    int CurIndexPos() const { return curIndex_; }
    void nextVertex(int padding = 1) { selectVertex(curVertex_ + padding); }
    void nextIndex(int padding = 1) { selectIndex(curIndex_ + padding); }
    void selectVertex(int idx);
    void selectIndex(int idx);

    // The vertex at the cursor. An absent component reads as zero, an absent colour as white.
    Vec3 Position() const;
    sb::BoneWeight BoneWeight() const;
    Vec3 Normal() const;
    sb::Color Color() const;
    Vec2 UV() const;
    Vec2 UV1() const;
    Vec2 UV2() const;
    Vec3 Tangent() const;

    void position(float x, float y, float z) { position({x, y, z}); }
    void position(Vec3 v);
    // `i` runs from 0 to 3; any other changes nothing.
    void boneWeight(int i, float weight);
    void boneIndex(int i, int boneIndex);
    void normal(float nx, float ny, float nz) { normal({nx, ny, nz}); }
    void normal(Vec3 nv);
    void color(float r, float g, float b, float a = 1) { color(sb::Color{r, g, b, a}); }
    void color(sb::Color c);
    void color(GColor c) { color(static_cast<sb::Color>(c)); }
    void color255(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    void uv(float u, float v) { uv({u, v}); }
    void uv(Vec2 v);
    void uv1(float u, float v) { uv1({u, v}); }
    void uv1(Vec2 v);
    void uv2(float u, float v) { uv2({u, v}); }
    void uv2(Vec2 v);
    // The first form keeps the stored w, the second makes it 0.
    void tangent(float tx, float ty, float tz);
    void tangent(Vec3 tv);

    // The index at the cursor. What is set counts from the first vertex of the part being appended.
    int Index() const { return indices_.at(curIndex_); }
    void SetIndex(int value) { indices_.at(curIndex_) = value + firstVertexIndex_; }
    // The same, but setting moves the cursor on.
    int IndexAuto() const { return Index(); }
    void SetIndexAuto(int value);
    std::vector<int> Indices() const { return indices_; }
    // Copies them to the front as they are, and leaves the cursor after them.
    void SetIndices(std::span<const int> indices) { CopyIndices(0, 0, indices); }
    void appendIndices(std::span<const int> indices) { appendIndices(firstVertexIndex_, indices); }
    void appendIndices(int offset, std::span<const int> indices) { CopyIndices(curIndex_, offset, indices); }
    void generateSequentialIndices();
    std::string dumpIndices() const;

    // False without indices, vertices or a buffer for the normals.
    bool computeNormals();
    // No shader reads tangents, so those that were written stand.
    bool computeTangents() { return true; }

private:
    int NumIndices() const { return static_cast<int>(indices_.size()); }
    void Grow(int numVertices, int numTriangles);
    void CopyIndices(int at, int offset, std::span<const int> indices);

    VertexData vertices_;
    std::vector<int> indices_;
    int numVertices_ = 0;
    int firstVertexIndex_ = 0;
    int curVertex_ = 0;
    int curIndex_ = 0;
    VertexFormat vertFormat_{};
    bool isLocked_ = false;
};

}  // namespace sb::DUvavaveza
