/*
 * Makes views from templates and finds their parts by name; callers must check for a missing view,
 * but can use a returned part unchecked.
 */
#include "platform/stand_ins/view.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/resources.h"
#include "engine/scene/game_object.h"

namespace sb {

GameObject* OpenServiceView(std::string_view name) {
    // For example, "SandboxSheet" loads "Prefabs/Services/SandboxSheet".
    const Template* source = Resources::Get().LoadTemplate(fmt::format("Prefabs/Services/{}", name));
    if (!source) return nullptr;
    GameObject& view = source->Instantiate();
    view.KeepAcrossScenes();
    return &view;
}

GameObject& PartOf(const GameObject& view, std::string_view name) {
    GameObject* part = view.FindDescendant(name);
    if (!part) throw std::runtime_error(fmt::format("\"{}\" has no \"{}\"", view.Name(), name));
    return *part;
}

}  // namespace sb
