/*
 * Changes textures, positions, colours and bubbles over time, each Update counting on by the time
 * since the last frame. Start or Awake looks up the material, sprite or emitter that is needed,
 * and an Update that lacks it changes nothing on show. The texture animators write to a shared
 * material by default, so other objects wearing it change too.
 */
#include "gameplay/render/animators.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/particle_emitter.h"
#include "engine/ui/sprite.h"
#include "gameplay/render/materials.h"

namespace sb {
namespace {

constexpr float kColorInterval = 0.1f;

}  // namespace

void AnimateSwapTextures::Start() {
    if (!material) material = SharedMaterialOf(Object());
    if (textureName.empty()) textureName = Material::kMainTexture;
    if (material && !textures.empty()) material->Slot().texture = textures.at(currentFrame);
}

void AnimateSwapTextures::Update() {
    if (!material || textures.empty() || fps <= 0) return;
    currentFrameTime += Time::DeltaTime();
    // At 10 fps a frame lasts 0.1 seconds. One Update advances by one frame at most, however long
    // it took, and the time left over is dropped.
    if (currentFrameTime < 1 / static_cast<float>(fps)) return;
    AdvanceFrame();
    material->Slot(textureName).texture = textures[currentFrame];
    currentFrameTime = 0;
}

void AnimateSwapTextures::AdvanceFrame() {
    if (++currentFrame >= std::ssize(textures)) currentFrame = 0;
}

void AnimateTextureOffset::Awake() {
    material_ = SharedMaterialOf(Object());
}

void AnimateTextureOffset::Update() {
    if (material_) material_->Slot().offset += speed * Time::DeltaTime();
}

void YAnimator::Start() {
    normalPosition = Object().Position();
}

void YAnimator::Update() {
    passedTime += Time::DeltaTime() * speed;
    // Measured from the starting place, not the current one, so the offsets cannot add up. They
    // swing between -yOffset and +yOffset.
    Object().SetPosition(normalPosition + kUp * yOffset * std::sin(passedTime));
}

void RandomizeColor::Start() {
    me = Object().Get<Sprite>();
}

void RandomizeColor::Update() {
    if (!me) return;
    count += Time::DeltaTime();
    if (count <= kColorInterval) return;
    count = 0;
    const auto channel = [] { return Random::Shared().Range(0.1f, 0.9f); };
    me->color = {channel(), channel(), channel(), 1};
}

void KyBubble::Awake() {
    if (!particle) particle = Object().Get<ParticleEmitter>();
    curDelay = Random::Shared().Range(minDelay, maxDelay);
}

void KyBubble::Update() {
    curDelay -= Time::DeltaTime();
    if (curDelay >= 0) return;
    if (particle) particle->Play();
    curDelay = Random::Shared().Range(minDelay, maxDelay);
}

}  // namespace sb
