#pragma once

#include <optional>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace sb {

class Collider;

// Spreads rings over its renderer's mesh, which must be a flat grid of `cols` by `rows` cells in the X-Z plane. Two
// fields of heights take turns, each frame's being worked out from the two before. Once both are flat, it rests until
// the next splash.
class RippleMesh final : public Component {
public:
    // A splash keeps two cells clear of the edges.
    void SplashAtGridPoint(int x, int y);
    void SplashAtTexCoordPoint(Vec2 point);

    void Start() override;
    void Update() override;

    // The share of its height that a wave keeps from one step to the next.
    float dampner = 0.999f;
    float maxWaveHeight = 2;
    int splashForce = 1000;
    int cols = 128;
    int rows = 128;
    // Heights by grid index, which is column + row * (cols + 1). Empty for a mesh that is left still. Splashes go
    // through SplashAtGridPoint, which wakes the water.
    std::vector<int> buffer1;
    std::vector<int> buffer2;
    // The mesh's vertex at each grid index, or -1.
    std::vector<int> vertexIndices;
    SharedMesh mesh;
    // The mesh at rest.
    std::vector<Vec3> vertices;
    bool swapMe = true;

    bool IsCalm() const { return calmSteps_ >= 2; }

private:
    bool MapVerticesToGrid();
    // Whether any height it wrote is not zero.
    bool Spread(const std::vector<int>& source, std::vector<int>& dest) const;

    // Steps in a row that left the water flat.
    int calmSteps_ = 0;
};

// Splashes where the first finger touches its collider.
class RippleInput final : public Component {
public:
    void Start() override;
    void Update() override;

    // Its own object's when none is set.
    Ref<RippleMesh> rippleMesh;
    float minInputInterval = 0.3f;
    std::optional<double> lastInputTime;

private:
    Ref<Collider> collider_;
};

// Splashes here and there, like rain.
class RippleRandom final : public Component {
public:
    void Start() override;
    void Update() override;

    // Its own object's when none is set.
    Ref<RippleMesh> rippleMesh;
    float intervalMin = 0.5f;
    float intervalMax = 2;
    int splashPerInterval = 1;
    float timeRemain = 0;
};

}  // namespace sb
