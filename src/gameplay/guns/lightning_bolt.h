#pragma once

#include "engine/scene/game_object.h"

namespace sb {

class ParticleEmitter;

// Strings the particles of its object's emitter from its object to a target, writhing more the further along they are.
// It destroys its object when its time is up.
class KyLightningBolt final : public Component {
public:
    // Once `target`, `zigs` and `lifeTime` are set.
    void Init();

    void Update() override;

    Ref<GameObject> target;
    // How many particles it is made of.
    int zigs = 100;
    // How fast and how far it writhes.
    float speed = 1;
    float scale = 1;
    // Optional glows for its two ends.
    Ref<GameObject> startLight;
    Ref<GameObject> endLight;
    float lifeTime = 1;

private:
    void Writhe();

    Ref<ParticleEmitter> emitter_;
    double startTime_ = 0;
};

}  // namespace sb
