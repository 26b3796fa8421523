/*
 * Reuses instances of templates instead of building new ones. Despawn switches an instance off and
 * files it under its template; Spawn takes the last one filed, or builds one under the pool's
 * object with a Member that leads back here.
 */
#include "engine/scene/pool.h"

#include "engine/scene/world.h"

namespace sb {

// Marks an instance with where it came from.
class Pool::Member final : public Component {
public:
    Member(Pool& home, const Template& recipe) : pool(home), source(&recipe) {}

    Ref<Pool> pool;
    const Template* source;
    bool isOut = true;
};

Pool* Pool::Named(std::string_view name) {
    for (Pool* pool : World::Get().FindAll<Pool>()) {
        if (pool->Name() == name) return pool;
    }
    return nullptr;
}

GameObject& Pool::Spawn(const Template& source) {
    return Spawn(source, Object().Position(), Object().Rotation());
}

GameObject& Pool::Spawn(const Template& source, Vec3 position, Quat rotation) {
    std::vector<Ref<GameObject>>& spare = spare_[&source];
    GameObject* instance = nullptr;
    // A spare destroyed in the meantime reads as null and is dropped. The pop also runs after a
    // live one is found, which takes it off the list.
    for (; !instance && !spare.empty(); spare.pop_back()) instance = spare.back();

    if (instance) {
        instance->Get<Member>()->isOut = true;
        // Placed before it is activated, so OnEnable sees the new position. Scale stays as it was
        // left.
        instance->SetPosition(position).SetRotation(rotation).SetActive(true);
    } else {
        // Its place among the spares is made now, so that giving it back never allocates.
        spare.reserve(spare.capacity() + 1);
        // Inside Build, Awake waits until the pose and the Member are set.
        World::Get().Build([&] {
            instance = &source.Instantiate(&Object());
            instance->SetPosition(position).SetRotation(rotation).Add<Member>(*this, source);
        });
    }
    return *instance;
}

void Pool::Despawn(GameObject& instance) {
    auto* member = instance.Get<Member>();
    // The exchange makes a second Despawn do nothing, so an instance is never listed twice.
    if (!member || member->pool != this || !std::exchange(member->isOut, false)) return;
    instance.SetActive(false);
    instance.SetParent(&Object(), GameObject::Keep::Local);
    spare_[member->source].emplace_back(instance);
}

}  // namespace sb
