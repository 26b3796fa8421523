#pragma once

#include "engine/render/drawable.h"
#include "engine/tween/ease.h"

// What effect templates are dressed with. These are only seen: no rule of play depends on them.
namespace sb {

class AnimatedSprite;
class ParticleEmitter;
class Pool;
struct SpriteSheet;
struct Template;

// Each time its object appears, the picture on it opens out, turning, and fades away.
class Bloom final : public Component {
public:
    struct Motion {
        float seconds = 0.25f;
        float delay = 0;
        float fromScale = 0.3f;
        float toScale = 1;
        Ease ease = Ease::OutCubic;
        float turn = 0;         // degrees, in all
        float fadeFrom = 0.5f;  // as a share of `seconds`
        // Shows the picture's frames over `seconds`, instead of at their own rate.
        bool stretchesClip = false;
    };

    Bloom(AnimatedSprite& picture, const Motion& motion);

    void OnEnable() override;
    void Update() override;

private:
    void Show();

    Ref<AnimatedSprite> picture_;
    Motion motion_;
    float fullAlpha_;
    double appearedAt_ = 0;
};

// Each time its object appears, the emitter on it plays once, as soon as the object has been put in its place.
class Burst final : public Component {
public:
    void OnEnable() override { isDue_ = true; }
    void Update() override;

private:
    bool isDue_ = false;
};

// Each time a brief effect appears, a KySpoof from the same pool plays on where it was.
class Aftermath final : public Component {
public:
    explicit Aftermath(std::string_view spoofPath);

    void OnEnable() override;

private:
    const Template* spoof_;
};

// Joins an emitter's particles, in their order, with a band of light.
class Ribbon final : public Drawable {
public:
    // The middle column of the sprite is the band's cross-section. The width is in world units.
    Ribbon(const ParticleEmitter& emitter, std::string_view sprite, float width, Color color, int drawDepth);

    void Draw(DrawContext& context) const override;

private:
    Ref<const ParticleEmitter> emitter_;
    const SpriteSheet* sheet_;
    float width_;
    Color color_;
};

}  // namespace sb
