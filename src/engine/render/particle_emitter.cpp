/*
 * Makes, ages and draws a cloud of particles. Update moves the living ones and drops the dead
 * before it calls Emit, so a newborn keeps its full energy and first moves in the next frame. Draw
 * reads the same list and submits it as one batch, using the sheet's first frame.
 */
#include "engine/render/particle_emitter.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/resources.h"

namespace sb {

ParticleEmitter::ParticleEmitter(std::string_view sprite, int drawDepth) : sheet_(Resources::Get().LoadSprite(sprite)) {
    depth = drawDepth;
}

void ParticleEmitter::Emit(int count) {
    Random& random = Random::Shared();
    const auto pick = [&](Range range) { return random.Range(range.min, range.max); };
    for (int i = 0; i < count; ++i) {
        Particle particle{.position = Object().Position(), .color = color};
        // The extent is the box's full side, along the world's axes however the object is turned:
        // 2 gives offsets from -1 to 1.
        for (int axis = 0; axis < 3; ++axis) particle.position[axis] += extent[axis] * pick({-0.5f, 0.5f});
        const Vec3 direction = AngleAxis(pick({0, 360}), kUp) * kForward;
        particle.velocity = Object().Rotation() * velocity + direction * pick(speed);
        particle.size = pick(size);
        particle.energy = particle.startEnergy = pick(energy);
        particles.push_back(particle);
    }
}

void ParticleEmitter::Awake() {
    // Room for a burst or a steady stream at once, so that it does not grow over many frames.
    constexpr int kSpare = 4;
    particles.reserve(static_cast<std::size_t>(emit ? static_cast<int>(rate * energy.max) + kSpare : burst));
}

void ParticleEmitter::Update() {
    const float dt = Time::DeltaTime();
    for (Particle& particle : particles) {
        particle.energy -= dt;
        particle.position += particle.velocity * dt;
        // Without the floor at zero, a long frame would turn the particle round: a drag of 4 over
        // 0.5 seconds gives -1.
        particle.velocity *= std::max(1 - drag * dt, 0.0f);
        particle.size *= std::max(1 + growth * dt, 0.0f);
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.energy <= 0; });

    if (!emit) return;
    // The fraction is carried over, so slow rates still work: 0.625 owed twice makes 1.25, one is
    // born and 0.25 stays.
    owed_ += rate * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
}

void ParticleEmitter::Draw(DrawContext& context) const {
    if (!sheet_) return;
    const SpriteSheet::Frame& frame = sheet_->frames.front();
    const Rect area{frame.area.min - sheet_->pivot, frame.area.max - sheet_->pivot};
    for (const Particle& particle : particles) {
        const float fadeTime = particle.startEnergy * fadeShare;
        // With 2 seconds at the start and a share of 0.4, the fade begins at 0.8 left; at 0.2 left
        // it is 0.25.
        const float fade = particle.energy < fadeTime ? particle.energy / fadeTime : 1;
        const PackedColor packed = Pack(particle.color.Faded(fade * context.alpha), additive);
        const float scale = particle.size * context.view.screenUnitsPerWorldUnit / sheet_->size.x;
        context.AddQuad({context.view.Point(particle.position), {scale, 0}, {0, scale}}, area, frame.uv, packed,
                        packed);
    }
    context.SubmitQuads(*sheet_->texture);
}

}  // namespace sb
