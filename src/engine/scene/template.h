#pragma once

#include <functional>
#include <string>

namespace sb {

class GameObject;

// A recipe for a tree of objects, found by resource path through Resources::LoadTemplate.
struct Template {
    // Fills a new, empty object with components and children.
    using Builder = std::function<void(GameObject& root)>;

    // What its instances are called: the last part of its path.
    std::string name;
    Builder build;

    // A new instance under `parent`, or at the top of the scene. It is wired whole before any of its hooks runs.
    GameObject& Instantiate(GameObject* parent = nullptr) const;
};

}  // namespace sb
