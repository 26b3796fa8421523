#pragma once

#include <string_view>

namespace sb {

class GameObject;

// A stand-in has no window of its own to draw in, so the game lends it a template, "Prefabs/Services/" + name. This
// makes an instance that lasts across scenes, or gives null when the game has no such template.
GameObject* OpenServiceView(std::string_view name);

// The part of a view that its stand-in works with. Throws when the template lacks it.
GameObject& PartOf(const GameObject& view, std::string_view name);

}  // namespace sb
