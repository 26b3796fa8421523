/*
 * Builds or edits a mesh in buffers of its own, one for each vertex component in use, and copies
 * them out on commit. A begin call sizes or loads the buffers, locks the builder and places the
 * two cursors; the setters then write at the vertex cursor, and index writes move the other.
 * Setters for a component without a buffer do nothing. While the lock holds, commit refuses to
 * write.
 */
#include "framework/toolkit/mesh_builder.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace sb::DUvavaveza {
namespace {

// Sums no longer than this become a zero normal, which avoids dividing by a length near zero.
constexpr float kShortestNormal = 0.00001f;

// Calls `visit` with each component's flag, its buffer, and the mesh's stream for it.
template <class Data, class Visit>
void ForEachComponent(Data& data, Visit visit) {
    visit(VertexFormat::Position, data.positions, &Mesh::vertices);
    visit(VertexFormat::Normal, data.normals, &Mesh::normals);
    visit(VertexFormat::BoneWeight, data.boneWeights, &Mesh::boneWeights);
    visit(VertexFormat::Color, data.colors, &Mesh::colors);
    visit(VertexFormat::UV, data.uv, &Mesh::uv);
    // UV1 and UV2 go to the same stream. Loading fills both buffers from it, and on commit the UV2
    // buffer, visited last, replaces what UV1 wrote.
    visit(VertexFormat::UV1, data.uv1, &Mesh::uv2);
    visit(VertexFormat::UV2, data.uv2, &Mesh::uv2);
    visit(VertexFormat::Tangent, data.tangents, &Mesh::tangents);
}

template <class T>
constexpr T kZero{};
// New colours start as transparent black, whatever a default Color holds.
template <>
constexpr Color kZero<Color>{0, 0, 0, 0};

template <class T>
void Resize(VertexData::Buffer<T>& buffer, int count) {
    if (!buffer) buffer.emplace();
    // Values already there stay; only the added vertices are zeroed.
    buffer->resize(count, kZero<T>);
}

template <class T>
T Read(const VertexData::Buffer<T>& buffer, int at, const T& absent = kZero<T>) {
    // An absent component reads as the default, but a cursor past the last vertex makes at throw
    // std::out_of_range.
    return buffer ? buffer->at(at) : absent;
}

template <class T>
void Write(VertexData::Buffer<T>& buffer, int at, const T& value) {
    if (buffer) buffer->at(at) = value;
}

bool IsBoneSlot(int i) {
    return i >= 0 && std::cmp_less(i, BoneWeight::kBones);
}

void RequireCounts(int numVertices, int numTriangles) {
    if (numVertices < 0 || numTriangles < 0) throw std::out_of_range("a count is negative");
}

}  // namespace

void MeshBuilder::beginOverwrite(VertexFormat vertFormat, int numVertices, int numTriangles) {
    // Checked before clear, so a negative count leaves the builder as it was.
    RequireCounts(numVertices, numTriangles);
    clear();
    // Positions are always included, as computeNormals uses their buffer without a check.
    vertFormat_ = vertFormat | VertexFormat::Position;
    Grow(numVertices, numTriangles);
}

void MeshBuilder::beginUpdate(const Mesh& mesh, int firstVertex, int firstIndex) {
    clear();
    isLocked_ = true;
    ForEachComponent(vertices_, [&](VertexFormat component, auto& buffer, auto stream) {
        // An empty stream leaves its buffer absent, so the format ends up naming just what the
        // mesh has.
        if ((mesh.*stream).empty()) return;
        buffer = mesh.*stream;
        vertFormat_ = vertFormat_ | component;
    });
    // Sub-meshes are joined into one list, and commit writes that back as a single sub-mesh: parts
    // of 6 and 3 indices return as one of 9.
    for (const auto& part : mesh.subMeshes) indices_.insert(indices_.end(), part.begin(), part.end());
    numVertices_ = static_cast<int>(mesh.vertices.size());
    // Must follow the counts above, because reset clamps to them.
    reset(firstVertex, firstIndex);
}

// The format counts only when the builder is empty. Otherwise the new vertices take the components
// already in use.
void MeshBuilder::beginAppend(VertexFormat vertFormat, int numVertices, int numTriangles) {
    if (isEmpty()) return beginOverwrite(vertFormat, numVertices, numTriangles);
    RequireCounts(numVertices, numTriangles);
    Grow(numVertices, numTriangles);
}

void MeshBuilder::Grow(int numVertices, int numTriangles) {
    isLocked_ = true;
    // Done before anything grows, so that the cursors land on the first new vertex and index.
    // Adding 4 vertices and 2 triangles to 4 vertices and 6 indices puts them at 4 and 6, with
    // totals of 8 and 12.
    reset(numVertices_, NumIndices());
    firstVertexIndex_ = numVertices_;
    numVertices_ += numVertices;
    // Multiplying as std::size_t keeps a large triangle count from overflowing int.
    indices_.resize(indices_.size() + std::size_t{3} * numTriangles);
    ForEachComponent(vertices_, [&](VertexFormat component, auto& buffer, auto /*stream*/) {
        if (vertexHasComponent(component)) Resize(buffer, numVertices_);
    });
}

void MeshBuilder::reset(int vertIdx, int indexIdx) {
    // The cursor may rest one past the last vertex, where a write to a present component throws;
    // selectVertex stops at the last one.
    curVertex_ = std::clamp(vertIdx, 0, numVertices_);
    curIndex_ = std::clamp(indexIdx, 0, NumIndices());
}

// An empty builder succeeds without touching the mesh, even a null one. Otherwise the mesh keeps
// only its name and bind poses, so streams that the builder lacks come out empty.
bool MeshBuilder::commit(Mesh* mesh) const {
    if (isLocked_) return false;
    if (isEmpty()) return true;
    if (!mesh) return false;
    *mesh = {.name = std::move(mesh->name), .bindposes = std::move(mesh->bindposes)};
    ForEachComponent(vertices_, [&](VertexFormat /*component*/, const auto& buffer, auto stream) {
        if (buffer) mesh->*stream = *buffer;
    });
    mesh->subMeshes.emplace_back(indices_.begin(), indices_.end());
    return true;
}

void MeshBuilder::clear() {
    // The lock outlives the reset, so clearing in the middle of an edit does not let commit
    // through.
    const bool wasLocked = isLocked_;
    *this = {};
    isLocked_ = wasLocked;
}

void MeshBuilder::selectVertex(int idx) {
    curVertex_ = std::min(idx, numVertices_ - 1);
}

void MeshBuilder::selectIndex(int idx) {
    curIndex_ = std::min(idx, NumIndices() - 1);
}

Vec3 MeshBuilder::Position() const {
    // Unlike the other getters, this one has no default to fall back on.
    if (!vertices_.positions) throw std::out_of_range("there are no vertices");
    return vertices_.positions->at(curVertex_);
}

BoneWeight MeshBuilder::BoneWeight() const {
    return Read(vertices_.boneWeights, curVertex_);
}

Vec3 MeshBuilder::Normal() const {
    return Read(vertices_.normals, curVertex_);
}

Color MeshBuilder::Color() const {
    // Without colours a vertex reads as white, not as the transparent black of new entries.
    return Read(vertices_.colors, curVertex_, kWhite);
}

Vec2 MeshBuilder::UV() const {
    return Read(vertices_.uv, curVertex_);
}

Vec2 MeshBuilder::UV1() const {
    return Read(vertices_.uv1, curVertex_);
}

Vec2 MeshBuilder::UV2() const {
    return Read(vertices_.uv2, curVertex_);
}

Vec3 MeshBuilder::Tangent() const {
    return Read(vertices_.tangents, curVertex_);
}

void MeshBuilder::position(Vec3 v) {
    Write(vertices_.positions, curVertex_, v);
}

void MeshBuilder::boneWeight(int i, float weight) {
    // Slots outside the range are ignored, as is the call when the mesh has no bone weights.
    if (vertices_.boneWeights && IsBoneSlot(i)) vertices_.boneWeights->at(curVertex_).weights[i] = weight;
}

void MeshBuilder::boneIndex(int i, int boneIndex) {
    if (vertices_.boneWeights && IsBoneSlot(i)) vertices_.boneWeights->at(curVertex_).boneIndices[i] = boneIndex;
}

void MeshBuilder::normal(Vec3 nv) {
    Write(vertices_.normals, curVertex_, nv);
}

void MeshBuilder::color(sb::Color c) {
    Write(vertices_.colors, curVertex_, c);
}

void MeshBuilder::color255(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2.
    const Vec4 channels = Vec4(r, g, b, a) / 255.0f;
    color(channels.r, channels.g, channels.b, channels.a);
}

void MeshBuilder::uv(Vec2 v) {
    Write(vertices_.uv, curVertex_, v);
}

void MeshBuilder::uv1(Vec2 v) {
    Write(vertices_.uv1, curVertex_, v);
}

void MeshBuilder::uv2(Vec2 v) {
    Write(vertices_.uv2, curVertex_, v);
}

void MeshBuilder::tangent(float tx, float ty, float tz) {
    // Keeps the w already stored, whereas the Vec3 overload sets it to 0.
    Write(vertices_.tangents, curVertex_, Vec4(tx, ty, tz, Read(vertices_.tangents, curVertex_).w));
}

void MeshBuilder::tangent(Vec3 tv) {
    Write(vertices_.tangents, curVertex_, Vec4(tv, 0));
}

void MeshBuilder::SetIndexAuto(int value) {
    SetIndex(value);
    nextIndex();
}

void MeshBuilder::CopyIndices(int at, int offset, std::span<const int> indices) {
    // Checked before the copy, so a throw changes nothing. The signed size keeps the sum from
    // wrapping.
    if (at < 0 || at + std::ssize(indices) > NumIndices()) throw std::out_of_range("the indices do not fit");
    // Indices 0, 1, 2 copied to 6 with an offset of 4 are stored as 4, 5, 6 in slots 6 to 8, and
    // the cursor moves to 9.
    std::ranges::transform(indices, indices_.begin() + at, [offset](int index) { return index + offset; });
    curIndex_ = at + static_cast<int>(indices.size());
}

void MeshBuilder::generateSequentialIndices() {
    // Renumbers the whole list, appended parts included, for triangles that share no vertices. The
    // cursor stays put.
    std::iota(indices_.begin(), indices_.end(), 0);
}

std::string MeshBuilder::dumpIndices() const {
    std::string text = "[" + std::to_string(indices_.size()) + "] { ";
    for (const int index : indices_) text += std::to_string(index) + ", ";
    return text + " }";
}

bool MeshBuilder::computeNormals() {
    // The format must include normals beforehand; they are not added here.
    if (indices_.empty() || isEmpty() || !vertices_.normals) return false;
    const std::vector<Vec3>& positions = *vertices_.positions;
    std::vector<Vec3> normals(positions.size(), Vec3(0));
    for (std::span<const int> rest = indices_; rest.size() >= 3; rest = rest.subspan(3)) {
        const Vec3 p0 = positions.at(rest[0]);
        // The second edge is reversed, which flips the result: corners (0,0,0), (1,0,0), (0,1,0)
        // give (0,0,-1). The length is twice the triangle's area, so larger faces weigh more in
        // the sum.
        const Vec3 face = glm::cross(positions.at(rest[1]) - p0, p0 - positions.at(rest[2]));
        // No check is needed here: at has tested all three corners against positions, which has
        // the same size.
        for (const int corner : rest.first(3)) normals[corner] += face;
    }
    for (Vec3& sum : normals) {
        const float length = glm::length(sum);
        sum = length > kShortestNormal ? sum / length : Vec3(0);
    }
    // Stored only at the end, so an index out of range throws with the old normals intact.
    vertices_.normals = std::move(normals);
    return true;
}

}  // namespace sb::DUvavaveza
