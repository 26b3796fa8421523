#pragma once

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"

// Small components that keep something on their object moving.
namespace sb {

class ParticleEmitter;
class Sprite;

// Shows a list of textures on a material, one after another.
class AnimateSwapTextures final : public Component {
public:
    // Counts on without showing the new frame.
    void AdvanceFrame();

    void Start() override;
    void Update() override;

    std::vector<const Texture*> textures;
    // The material's slot; the main one when empty.
    std::string textureName;
    int fps = 0;
    int currentFrame = 0;
    float currentFrameTime = 0;
    // The renderer's when none is set.
    SharedMaterial material;
};

// Scrolls the main texture of its renderer's material.
class AnimateTextureOffset final : public Component {
public:
    void Awake() override;
    void Update() override;

    // Texture widths and heights a second.
    Vec2 speed{0};

private:
    SharedMaterial material_;
};

// Bobs its object up and down about the place where it started.
class YAnimator final : public Component {
public:
    void Start() override;
    void Update() override;

    float passedTime = 0;
    float yOffset = 0;
    // Radians a second.
    float speed = 0;
    Vec3 normalPosition{0};
};

// Gives its object's picture another colour ten times a second.
class RandomizeColor final : public Component {
public:
    void Start() override;
    void Update() override;

    Ref<Sprite> me;
    float count = 0;
};

// Lets a few bubbles go now and then.
class KyBubble final : public Component {
public:
    void Awake() override;
    void Update() override;

    float minDelay = 0.5f;
    float maxDelay = 2;
    float curDelay = 0;
    // Its own object's when none is set.
    Ref<ParticleEmitter> particle;
};

// Marks the sea bed.
class KyBackground final : public Component {};

// Marks an effect that is spawned again and again.
class EffectRepawner final : public Component {};

}  // namespace sb
