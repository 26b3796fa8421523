#pragma once

#include <unordered_map>

#include "engine/scene/game_object.h"
#include "engine/scene/template.h"

namespace sb {

// Hands out instances of templates and takes them back, so that play makes and destroys few objects. Instances live
// under the pool's object, whose name is the pool's. One that is taken gets OnEnable, one that is returned OnDisable.
class Pool final : public Component {
public:
    // The scene's pool of that name, or null.
    static Pool* Named(std::string_view name);

    // At the pool's origin.
    GameObject& Spawn(const Template& source);
    // At a place in the world.
    GameObject& Spawn(const Template& source, Vec3 position, Quat rotation = kNoRotation);
    // Does nothing for an object that is not out of this pool.
    void Despawn(GameObject& instance);

private:
    class Member;

    std::unordered_map<const Template*, std::vector<Ref<GameObject>>> spare_;
};

}  // namespace sb
