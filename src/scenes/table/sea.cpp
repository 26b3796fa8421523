#include "scenes/table/sea.h"

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/resources.h"
#include "gameplay/render/animators.h"
#include "gameplay/render/ripple.h"
#include "scenes/common/stage.h"

namespace sb {
namespace {

// The water reaches past the table, so that a shaken camera never sees its edge.
constexpr Vec2 kWaterSize{38.4f, 24};
constexpr int kColumns = 64;
constexpr int kRows = 40;
// Below everything that swims, however high the ripples.
constexpr float kSeaLevel = -5;

constexpr Vec2 kLightTiles{2.2f, 1.24f};
constexpr Vec2 kLightDrift{0.016f, 0.009f};
constexpr Color kLightColor = Color::Hex(0xD8F8FF, 0.11f);

// Where bubbles come out of the sea bed.
constexpr Vec2 kVents[] = {{-14, 3.5f}, {-12.5f, -6}, {13.5f, 4.5f}, {13, -5.5f}};

SharedMesh WaterMesh() {
    auto mesh = std::make_shared<Mesh>(Mesh::Grid(kWaterSize, kColumns, kRows));
    // From the first line of the grid that is out of sight, the sea bed repeats in mirror image.
    const Vec2 cell = kWaterSize / Vec2(kColumns, kRows);
    const Vec2 mirror = glm::ceil(kTableSize / 2.0f / cell - 0.01f) * cell;
    for (Vec2& uv : mesh->uv) {
        const Vec2 place = (uv - 0.5f) * kWaterSize;
        uv = (2.0f * glm::clamp(place, -mirror, mirror) - place) / kTableSize + 0.5f;
    }
    return mesh;
}

SharedMaterial WaterMaterial(std::string_view texture) {
    auto material = std::make_shared<Material>(Material{.name = "Water", .shader = Shader::Water});
    material->Slot().texture = Resources::Get().LoadTexture(texture);
    material->Slot(Material::kLightTexture) = {.texture = Resources::Get().LoadTexture("water_light"),
                                               .scale = kLightTiles};
    material->SetColor(Material::kLightColor, kLightColor);
    return material;
}

void AddWater(GameObject& water, std::string_view texture) {
    auto& renderer = water.Add<MeshRenderer>();
    renderer.depth = TableDepth::kSea;
    renderer.mesh = WaterMesh();
    renderer.gridColumns = kColumns;
    renderer.gridRows = kRows;
    renderer.materials = {WaterMaterial(texture)};
    water.Add<AnimateTextureOffset>().speed = kLightDrift;

    auto& ripples = water.Add<RippleMesh>();
    ripples.cols = kColumns;
    ripples.rows = kRows;
    ripples.dampner = 0.94f;
    ripples.maxWaveHeight = 3;
    water.Add<MeshCollider>(std::make_shared<Mesh>(Mesh::Grid(kWaterSize, 1, 1)));
    water.Add<RippleInput>();
}

// Bubbles rise toward the camera, so they grow as they drift.
void AddBubbles(GameObject& sea, Vec2 place, Vec2 spread, int burst) {
    GameObject& vent = sea.AddChild("Bubbles").SetLocalPosition({place.x, 1, place.y});
    auto& bubbles = vent.Add<ParticleEmitter>("particle_bubble", TableDepth::kDecoration);
    bubbles.burst = burst;
    bubbles.extent = {spread.x, 0, spread.y};
    bubbles.energy = {2, 3.6f};
    bubbles.size = {0.14f, 0.3f};
    bubbles.growth = 0.3f;
    bubbles.velocity = {0, 0, 0.7f};
    bubbles.speed = {0.05f, 0.35f};
    bubbles.color = kWhite.WithAlpha(0.85f);

    const auto& timer = vent.Add<KyBubble>();
    bubbles.particles.reserve(burst * (static_cast<int>(bubbles.energy.max / timer.minDelay) + 1));
}

}  // namespace

GameObject& AddSea(std::string_view texture) {
    GameObject& sea = GameObject::Create("Sea").SetLocalPosition({0, kSeaLevel, 0});
    sea.Add<KyBackground>();
    AddWater(sea.AddChild("Water"), texture);
    for (const Vec2 vent : kVents) AddBubbles(sea, vent, {1.5f, 1.5f}, 3);
    AddBubbles(sea, {0, -1}, kTableSize, 5);
    return sea;
}

}  // namespace sb
