/*
 * Builds the tree inside World::Build, so hooks wait for it; when the builder throws, the root is
 * destroyed before the exception travels on.
 */
#include "engine/scene/template.h"

#include "engine/scene/world.h"

namespace sb {

GameObject& Template::Instantiate(GameObject* parent) const {
    GameObject& root = parent ? parent->AddChild(name) : GameObject::Create(name);
    World::Get().Build([&] {
        try {
            build(root);
        } catch (...) {
            root.DestroyImmediate();
            throw;
        }
    });
    return root;
}

}  // namespace sb
