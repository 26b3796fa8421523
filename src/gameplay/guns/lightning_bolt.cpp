#include "gameplay/guns/lightning_bolt.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/render/particle_emitter.h"

namespace sb {
namespace {

// A broad sway with a fine crackle on it.
float Noise(Vec3 point) {
    return 0.9f * PerlinNoise(point * 0.43f) + 0.45f * PerlinNoise(point * 1.37f) + 0.2f * PerlinNoise(point * 3.1f);
}

}  // namespace

void KyLightningBolt::Init() {
    if (emitter_) return;
    emitter_ = Object().Get<ParticleEmitter>();
    emitter_->emit = false;
    emitter_->Emit(zigs);
    startTime_ = Time::GameTime();
    Writhe();
}

void KyLightningBolt::Update() {
    if (!emitter_) return;
    // A target that has gone back to its pool may turn up anywhere next.
    if (Time::GameTime() - startTime_ >= lifeTime || !target || !target->IsActiveInHierarchy()) {
        return Object().Destroy();
    }
    Writhe();
}

void KyLightningBolt::Writhe() {
    constexpr Vec3 kDrift{0.1365143f, 1.21688f, 2.5564f};
    // The clock is wrapped so that hours of play do not cost the noise its precision.
    constexpr double kClockPeriod = 256;
    const Vec3 drift = kDrift * speed * static_cast<float>(std::fmod(Time::GameTime(), kClockPeriod));
    const Vec3 from = Object().Position();
    const Vec3 to = target->Position();

    std::vector<Particle>& particles = emitter_->particles;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(zigs);
        const Vec3 point = glm::mix(from, to, along);
        const Vec3 offset{Noise(point + drift.x), Noise(point + drift.y), Noise(point + drift.z)};
        particles[i].position = point + offset * scale * along;
        particles[i].color = kWhite;
        particles[i].energy = 1;
    }
    if (particles.size() < 2) return;
    if (startLight) startLight->SetPosition(particles.front().position);
    if (endLight) endLight->SetPosition(particles.back().position);
}

}  // namespace sb
