#pragma once

#include "engine/render/animated_sprite.h"
#include "engine/render/particle_emitter.h"
#include "gameplay/effects/flourish.h"

namespace sb {

class Camera;
class Engine;
class KyGuiCollectibleManager;

// The collectibles and celebrations under "Prefabs/Effect/".
void RegisterEffects(Engine& engine);

// The pool "guieffects" and its manager. What flies is drawn over the HUD and under the dialogs.
KyGuiCollectibleManager& AddCollectibles(Camera& uiCamera);

// Pieces of the effects on the table.

// A picture that opens out and fades.
AnimatedSprite& AddBloom(GameObject& effect, std::string_view sprite, const Bloom::Motion& motion,
                         Color color = kWhite);
// The same, in added light.
void AddFlash(GameObject& effect, std::string_view sprite, const Bloom::Motion& motion, Color color);

struct Sparks {
    std::string_view sprite = "particle_sparkle";
    int count = 10;
    Color color = kWhite;
    ParticleEmitter::Range speed;
    ParticleEmitter::Range size;
    ParticleEmitter::Range seconds;
    bool additive = true;
};
// One burst of particles that fly outward and slow down.
void AddSparks(GameObject& effect, const Sparks& sparks);

}  // namespace sb
