/*
 * Runs a water simulation on a grid mesh and feeds it splashes from touches and at random. Start
 * maps the vertices to grid indexes; if that fails the buffers stay empty, which makes Update and
 * the splash methods do nothing. A splash writes into buffer1, and an Update spreads one field
 * into the other, swaps their roles and moves the vertices. RippleInput and RippleRandom only
 * choose where and when to splash.
 */
#include "gameplay/render/ripple.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace sb {
namespace {

// The fewest cells across that leave room for a splash.
constexpr int kLeastCells = 5;

}  // namespace

void RippleMesh::Start() {
    if (const auto* renderer = Object().Get<MeshRenderer>()) mesh = renderer->mesh;
    if (!mesh || !MapVerticesToGrid()) {
        Log::Error("The mesh of \"{}\" is not a grid of {} by {} cells, and will not ripple", Name(), cols, rows);
        return;
    }
    buffer1.assign(vertices.size(), 0);
    buffer2 = buffer1;
    SplashAtGridPoint(cols / 2, rows / 2);
}

bool RippleMesh::MapVerticesToGrid() {
    vertices = mesh->vertices;
    // The first test also guards the clamps in SplashAtGridPoint, whose upper limit of cols - 3
    // must not fall below 2. The count is worked out in long long against overflow; 128 by 128
    // cells need 16641 vertices.
    if (std::min(cols, rows) < kLeastCells || std::ssize(vertices) != (cols + 1LL) * (rows + 1LL)) return false;

    const Mesh::Bounds bounds = mesh->ComputeBounds();
    const Vec3 cell = (bounds.max - bounds.min) / Vec3(cols, 1, rows);
    vertexIndices.assign(vertices.size(), -1);
    for (int vertex = 0; vertex < std::ssize(vertices); ++vertex) {
        const Vec3 offset = vertices[vertex] - bounds.min;
        // Column plus row times the stride, with 0.5 added so that the cast rounds to the nearest:
        // column 3 of row 2 in 128 columns gives 3 + 2 * 129 = 261.
        const float place = offset.x / cell.x + offset.z / cell.z * static_cast<float>(cols + 1) + 0.5f;
        // Written as a negation so that NaN, from a mesh with no width or depth, is refused too.
        if (!(place >= 0 && place < static_cast<float>(vertices.size()))) return false;
        if (std::exchange(vertexIndices[static_cast<int>(place)], vertex) != -1) Log::Info("smash");
    }
    return true;
}

void RippleMesh::SplashAtGridPoint(int x, int y) {
    if (buffer1.empty()) return;
    x = std::clamp(x, 2, cols - 3);
    y = std::clamp(y, 2, rows - 3);
    for (int row = y - 1; row <= y + 1; ++row) std::fill_n(buffer1.begin() + row * (cols + 1) + x - 1, 3, splashForce);
    calmSteps_ = 0;
}

void RippleMesh::SplashAtTexCoordPoint(Vec2 point) {
    const Vec2 place = point * Vec2(cols, rows);
    SplashAtGridPoint(static_cast<int>(place.x), static_cast<int>(place.y));
}

// A step of flat water from flat water is flat again, and the mesh already lies at rest. The buffers still take
// turns, since a splash always lands in buffer1 and spreads according to whose turn it is.
void RippleMesh::Update() {
    if (buffer1.empty()) return;
    if (IsCalm()) {
        swapMe = !swapMe;
        return;
    }
    std::vector<int>& heights = swapMe ? buffer2 : buffer1;
    calmSteps_ = Spread(swapMe ? buffer1 : buffer2, heights) ? 0 : calmSteps_ + 1;
    swapMe = !swapMe;

    // A height equal to splashForce is shown as maxWaveHeight: with 1000 and 2, a height of 500
    // lifts the vertex by 1.
    const float lift = maxWaveHeight / static_cast<float>(splashForce);
    for (std::size_t point = 0; point < heights.size(); ++point) {
        const int vertex = vertexIndices[point];
        if (vertex >= 0) mesh->vertices[vertex].y = vertices[vertex].y + lift * static_cast<float>(heights[point]);
    }
}

bool RippleMesh::Spread(const std::vector<int>& source, std::vector<int>& dest) const {
    const int stride = cols + 1;
    int moving = 0;
    for (int row = 1; row < rows; ++row) {
        for (int point = row * stride + 1, end = row * stride + cols; point < end; ++point) {
            const int around = source[point - 1] + source[point + 1] + source[point - stride] + source[point + stride];
            // dest still holds the heights of two steps ago, and half the neighbours' sum less
            // that old value carries the wave on. With a sum of 1000 and an old value of 0, the
            // result is 500 * 0.999, cut to 499. Cutting towards zero helps small waves die out.
            dest[point] = static_cast<int>(static_cast<float>((around >> 1) - dest[point]) * dampner);
            moving |= dest[point];
        }
    }
    return moving != 0;
}

void RippleInput::Start() {
    if (!rippleMesh) rippleMesh = Object().Get<RippleMesh>();
    collider_ = Object().Get<Collider>();
}

void RippleInput::Update() {
    const std::span<const Finger> fingers = Input::Get().Fingers();
    if (fingers.empty() || !rippleMesh || !collider_) return;
    if (lastInputTime && Time::GameTime() - *lastInputTime < minInputInterval) return;
    lastInputTime = Time::GameTime();

    const Camera* camera = Camera::Main();
    if (!camera) return;
    const std::optional<RayHit> hit = collider_->Raycast(camera->ScreenPointToRay(fingers.front().position));
    if (hit) rippleMesh->SplashAtTexCoordPoint(hit->textureCoord);
}

void RippleRandom::Start() {
    if (!rippleMesh) rippleMesh = Object().Get<RippleMesh>();
    timeRemain = Random::Shared().Range(intervalMin, intervalMax);
}

void RippleRandom::Update() {
    timeRemain -= Time::DeltaTime();
    if (timeRemain > 0 || !rippleMesh) return;
    Random& random = Random::Shared();
    timeRemain = random.Range(intervalMin, intervalMax);
    for (int i = 0; i < splashPerInterval; ++i) {
        // Drawn in a statement of its own because C++ does not fix the order in which arguments
        // are evaluated.
        const int column = random.Next(rippleMesh->cols);
        rippleMesh->SplashAtGridPoint(column, random.Next(rippleMesh->rows));
    }
}

}  // namespace sb
