#pragma once

#include "engine/render/drawable.h"
#include "engine/render/sprite_sheet.h"

namespace sb {

struct Particle {
    Vec3 position{0};  // in the world
    Vec3 velocity{0};
    float size = 1;
    Color color = kWhite;
    // Seconds left to live, and seconds it started with.
    float energy = 1;
    float startEnergy = 1;
};

// Small pictures that face the camera, drift, fade and die. Lengths are world units. Deactivating it clears them.
class ParticleEmitter final : public Drawable {
public:
    // Each particle draws its own value from between the two.
    struct Range {
        float min;
        float max;
    };

    explicit ParticleEmitter(std::string_view sprite, int drawDepth = 0);

    void Emit(int count);
    // One burst.
    void Play() { Emit(burst); }

    void Awake() override;
    void Update() override;
    void OnDisable() override { particles.clear(); }
    void Draw(DrawContext& context) const override;

    // May be rewritten freely, as a lightning bolt does.
    std::vector<Particle> particles;

    // While set, `rate` particles are born each second.
    bool emit = false;
    float rate = 10;
    int burst = 10;
    Range energy{1, 1};
    Range size{1, 1};
    // Particles are born within this box about the object.
    Vec3 extent{0};
    // Each starts with `velocity`, turned as the object is, plus `speed` in a random direction of the table's plane.
    Vec3 velocity{0};
    Range speed{0, 0};
    // The share of its velocity that a particle loses in a second, and of its size that it gains.
    float drag = 0;
    float growth = 0;
    // It fades out over this last share of its life.
    float fadeShare = 0.4f;
    Color color = kWhite;
    bool additive = false;

private:
    const SpriteSheet* sheet_;
    float owed_ = 0;
};

}  // namespace sb
